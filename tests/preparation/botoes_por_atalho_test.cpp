#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// The screen shown and active, where the user types.
template <class Tela>
std::unique_ptr<Tela> mostra(std::unique_ptr<Tela> tela) {
    tela->show();
    QApplication::setActiveWindow(tela.get());
    return tela;
}

struct Caso {
    const char* nome;
    // Opens the screen and types, the focus left where the typing ended.
    std::function<std::unique_ptr<QDialog>(Ambiente&)> abreEDigita;
    const char* botao;
    Qt::Key tecla;
    std::function<QStringList(Ambiente&, QDialog&)> resultado;
    QStringList esperado;
};

// A manager's term typed field by field, in this order, then "&Ok".
Caso mandato(const char* nome, std::vector<std::pair<QString, QString>> campos, QStringList esperado) {
    return {.nome = nome,
            .abreEDigita = [campos](Ambiente& a) -> std::unique_ptr<QDialog> {
                auto tela = mostra(std::make_unique<TFrmAgPoliticoGestorUnidade>(a.dm, a.udm));
                tela->Inserir();
                for (const auto& [campo, texto] : campos) digitaEm(tela->editor(campo), texto);
                return tela;
            },
            .botao = "btnOk",
            .tecla = Qt::Key_O,
            .resultado =
                [](Ambiente& a, QDialog&) {
                    return a.gravado(
                        "SELECT CODIGO_AG || '|' || UNIDADE || '|' || DTINI || '|' ||"
                        " COALESCE(DTFIM, '-') FROM VRXQZ_GESTOR");
                },
            .esperado = std::move(esperado)};
}

// The units' court numbering, "41" typed in the first row's cell and left
// in its open editor: the codes written, the messages, whether the screen
// is still open and the changes still pending.
Caso numeracao(const char* nome, const char* botao, Qt::Key tecla, QStringList esperado) {
    return {.nome = nome,
            .abreEDigita = [](Ambiente& a) -> std::unique_ptr<QDialog> {
                auto tela = mostra(std::make_unique<TFKestroUnidade>(a.dm));
                digitaNaCelula(tela->grade, 0, 2, "41");
                return tela;
            },
            .botao = botao,
            .tecla = tecla,
            .resultado =
                [](Ambiente& a, QDialog& tela) {
                    return a.gravado("SELECT COALESCE(CODAUDESP, '-') FROM TABUNIDADE ORDER BY CODLO")
                           << (tela.isVisible() ? "aberta" : "fechada")
                           << QString::number(static_cast<TFrmRelacao&>(tela).cds.changeCount());
                },
            .esperado = std::move(esperado)};
}

const Caso kCasos[] = {
    mandato("a term of an unknown agent", {{"DTINI", "01022017"}, {"UNIDADE", "020200"}, {"CODIGO_AG", "999"}},
            {"Código do Agente Político não Encontrada!", "É Obrigatorio Preencher o Campo AGENTE!"}),
    mandato("a term of an unknown unit", {{"DTINI", "01022017"}, {"CODIGO_AG", "1"}, {"UNIDADE", "999"}},
            {"Unidade Orçamentária não Encontrada!", "É Obrigatorio Preencher o Campo UNIDADE!"}),
    mandato("a whole term", {{"DTINI", "01022017"}, {"CODIGO_AG", "1"}, {"UNIDADE", "020200"}},
            {"1|020200|2017-02-01|-"}),
    {.nome = "an agent's name",
     .abreEDigita = [](Ambiente& a) -> std::unique_ptr<QDialog> {
         auto tela = mostra(std::make_unique<TFrmAgPolitico>(a.dm, a.udm));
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
    // This screen's save button reads "&OK".
    numeracao("a court code saved", "btnSalvar", Qt::Key_O, {"41", "-", "Alteração Salva Com Sucesso!", "aberta", "0"}),
    // "Não" is the question's default: the code stays pending.
    numeracao("a court code left", "btnVoltar", Qt::Key_V,
              {"-", "-", "Existem Alterações não Salvas!, Deseja Sair sem Salvar?", "aberta", "1"}),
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
