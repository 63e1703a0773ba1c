#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <memory>

#include "preparation/FKestroUnidade.h"
#include "preparation/FrmAgPolitico.h"
#include "preparation/FrmMandatoUnidade.h"
#include "tests/preparation/Cadastros.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// Three units with budget sheets, the mayor ANA PAULA (agent 1) and the
// court numbering of the first unit to be given.
void cadastros(Connection& c) {
    c.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    const char* const unidades[][3] = {{"001", "020100", "GABINETE DO PREFEITO"},
                                       {"002", "020200", "SECRETARIA DE FINANCAS"}};
    for (const auto& u : unidades) {
        c.execute("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', ?, '01', ?, ?)",
                  {u[0], u[1], u[2]});
        c.execute(
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, EXTRA)"
            " VALUES (?, 1, ?, '02', ?, '01', 'N')",
            {u[0], u[1], u[0]});
    }
    c.execute(
        "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (0, '111.444.777-35', 'ANA PAULA', '1')");
}

// The user clicks into the field and types.
void digitaEm(QWidget* campo, const QString& texto) {
    campo->setFocus();
    test::teclas(campo, texto);
}

// The user selects a grid's cell and types: the first key opens its editor.
void digitaNaCelula(DataGrid* grade, int linha, int coluna, const QString& texto) {
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(linha, coluna));
    for (const QChar c : texto) test::teclas(QApplication::focusWidget(), c);
}

struct Ambiente : test::Cadastros {
    Ambiente() { cadastros(c()); }
    // What the screen left: the rows it wrote, then the messages it showed.
    QStringList gravado(const char* sql) { return coluna(sql) << ui.texts(); }
};

const char* const kMandatos =
    "SELECT CODIGO_AG || '|' || UNIDADE || '|' || DTINI || '|' || COALESCE(DTFIM, '-') FROM VRXQZ_GESTOR";

std::unique_ptr<TFrmMandatoUnidade> novoMandato(Ambiente& a, const char* agente, const char* unidade) {
    auto tela = std::make_unique<TFrmAgPoliticoGestorUnidade>(a.dm, a.udm);
    tela->show();
    QApplication::setActiveWindow(tela.get());
    tela->Inserir();
    digitaEm(tela->editor("DTINI"), "01022017");
    // The code typed last keeps the focus when the button is taken.
    if (QString(agente) == "999") {
        digitaEm(tela->editor("UNIDADE"), unidade);
        digitaEm(tela->editor("CODIGO_AG"), agente);
    } else {
        digitaEm(tela->editor("CODIGO_AG"), agente);
        digitaEm(tela->editor("UNIDADE"), unidade);
    }
    return tela;
}

struct Caso {
    const char* nome;
    // Opens the screen and types, the focus left in the last edit.
    std::function<std::unique_ptr<QDialog>(Ambiente&)> abreEDigita;
    const char* botao;
    Qt::Key tecla;
    std::function<QStringList(Ambiente&, QDialog&)> resultado;
    QStringList esperado;
};

const Caso kCasos[] = {
    {.nome = "a term of an unknown agent",
     .abreEDigita = [](Ambiente& a) -> std::unique_ptr<QDialog> { return novoMandato(a, "999", "020200"); },
     .botao = "btnOk",
     .tecla = Qt::Key_O,
     .resultado = [](Ambiente& a, QDialog&) { return a.gravado(kMandatos); },
     .esperado = {"Código do Agente Político não Encontrada!", "É Obrigatorio Preencher o Campo AGENTE!"}},
    {.nome = "a term of an unknown unit",
     .abreEDigita = [](Ambiente& a) -> std::unique_ptr<QDialog> { return novoMandato(a, "1", "999"); },
     .botao = "btnOk",
     .tecla = Qt::Key_O,
     .resultado = [](Ambiente& a, QDialog&) { return a.gravado(kMandatos); },
     .esperado = {"Unidade Orçamentária não Encontrada!", "É Obrigatorio Preencher o Campo UNIDADE!"}},
    {.nome = "a whole term",
     .abreEDigita = [](Ambiente& a) -> std::unique_ptr<QDialog> { return novoMandato(a, "1", "020200"); },
     .botao = "btnOk",
     .tecla = Qt::Key_O,
     .resultado = [](Ambiente& a, QDialog&) { return a.gravado(kMandatos); },
     .esperado = {"1|020200|2017-02-01|-"}},
    {.nome = "an agent's name",
     .abreEDigita = [](Ambiente& a) -> std::unique_ptr<QDialog> {
         auto tela = std::make_unique<TFrmAgPolitico>(a.dm, a.udm);
         tela->show();
         QApplication::setActiveWindow(tela.get());
         tela->Inserir();
         qobject_cast<QComboBox*>(tela->editor("TIPO"))->setCurrentText("GESTOR DE FUNDO");
         digitaEm(tela->editor("CPF"), "987.654.321-00");
         digitaEm(tela->editor("NOME"), "NOVO AGENTE");
         return tela;
     },
     .botao = "btnOk",
     .tecla = Qt::Key_O,
     .resultado =
         [](Ambiente& a, QDialog&) {
             return a.gravado("SELECT CPF || '|' || NOME FROM VRXQZ_AGENTEPOLITICO WHERE CODIGO > 1");
         },
     .esperado = {"987.654.321-00|NOVO AGENTE"}},
    {.nome = "a court code in the grid's open editor, saved",
     .abreEDigita = [](Ambiente& a) -> std::unique_ptr<QDialog> {
         auto tela = std::make_unique<TFKestroUnidade>(a.dm);
         tela->show();
         QApplication::setActiveWindow(tela.get());
         digitaNaCelula(tela->grade, 0, 2, "41");
         return tela;
     },
     .botao = "btnSalvar",  // "&OK" on this screen
     .tecla = Qt::Key_O,
     .resultado = [](Ambiente& a,
                     QDialog&) { return a.gravado("SELECT COALESCE(CODAUDESP, '-') FROM TABUNIDADE ORDER BY CODLO"); },
     .esperado = {"41", "-", "Alteração Salva Com Sucesso!"}},
    {.nome = "a court code in the grid's open editor, left",
     .abreEDigita = [](Ambiente& a) -> std::unique_ptr<QDialog> {
         auto tela = std::make_unique<TFKestroUnidade>(a.dm);
         tela->show();
         QApplication::setActiveWindow(tela.get());
         digitaNaCelula(tela->grade, 0, 2, "41");
         return tela;
     },
     .botao = "btnVoltar",
     .tecla = Qt::Key_V,
     .resultado =
         [](Ambiente& a, QDialog& tela) {
             return a.gravado("SELECT COALESCE(CODAUDESP, '-') FROM TABUNIDADE ORDER BY CODLO")
                    << (tela.isVisible() ? "aberta" : "fechada")
                    << QString::number(static_cast<TFrmRelacao&>(tela).cds.changeCount());
         },
     // "Não" is the question's default: the code stays pending.
     .esperado = {"-", "-", "Existem Alterações não Salvas!, Deseja Sair sem Salvar?", "aberta", "1"}},
};

}  // namespace

// A button taken by its Alt shortcut used to act without the focus leaving
// the field being typed in: its checks never ran and a grid's editor never
// committed. Taken either way, it must do the same.
TEST(BotoesPorAtalho, ATypedValueGivesTheSameResultByShortcutAsByMouse) {
    for (const Caso& caso : kCasos) {
        for (const bool porAtalho : {false, true}) {
            Ambiente a;
            std::unique_ptr<QDialog> tela = caso.abreEDigita(a);
            a.ui.clear();
            if (porAtalho)
                test::atalho(tela.get(), caso.tecla);
            else
                test::clique(tela->findChild<QPushButton*>(caso.botao));
            EXPECT_EQ(caso.resultado(a, *tela), caso.esperado)
                << caso.nome << (porAtalho ? ", by shortcut" : ", by mouse");
        }
    }
}
