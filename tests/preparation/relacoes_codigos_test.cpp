/*
 * Checks three screens that pair the accounting tables' codes with the court's: budget units,
 * funding sources and economic categories. Each test seeds its own tables, since the fixture has
 * no SetUp, and writes any court list it needs before the screen opens. Codes typed, picked with
 * F2 or cleared stay pending in the screen's `cds` until btnSalvar writes them, so the tests look
 * at the dataset before saving and at the tables after. The unit screen is also tested for the
 * entity locks around a save and for the question asked on leaving with changes pending.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <optional>

#include "preparation/FKestroUnidade.h"
#include "preparation/FLista.h"
#include "preparation/FListaCATEC.h"
#include "preparation/FrmRelacionarCATEC.h"
#include "preparation/FrmRelacionarFonte.h"
#include "tests/preparation/Cadastros.h"
#include "tests/preparation/ListaTribunalTeste.h"
#include "tests/support/DialogoModal.h"
#include "tests/support/TravasTeste.h"

using namespace vrx;

namespace {

class RelacoesCodigos : public ::testing::Test, public test::Cadastros {
protected:
    // Types `valor` into the grid's cell, as the user does.
    static void digitaNaGrade(TFrmRelacao& tela, int linha, int coluna, const QVariant& valor) {
        // The value goes straight to the model, without an editor. A failed ASSERT returns from
        // this helper alone, so the calling test carries on.
        QAbstractItemModel& modelo = *tela.grade->model();
        ASSERT_TRUE(modelo.setData(modelo.index(linha, coluna), valor));
    }
};

}  // namespace

// The unit's entity is locked the way the accounting system locks it; the
// save lifts the locks, writes and puts them back, or writes nothing.
TEST_F(RelacoesCodigos, UnitNumberingSavesThroughTheEntityLocksAndPutsThemBack) {
    test::InstalaTravas(c());
    c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    // This unit gets a DESDIS row below, which ties it to entity 1 and its locks. Unit 020900 gets
    // none, so the screen must leave it out.
    c().execute(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '001', '01', '020100', 'GABINETE')");
    c().execute(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '009', '01', '020900', 'SEM "
        "FICHA')");
    c().execute(
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, EXTRA) VALUES (1, 1, '020100', '02', '001', "
        "'01', 'N')");
    struct Caso {
        // QVariant lets a case leave a lock unset, as NULL.
        QVariant trava, travaDiario;
        int codigo;
        QString mensagem;
        QString codigoGravado;
    };
    const QString salva = "Alteração Salva Com Sucesso!";
    // The cases share one database and run in order: the last code is refused, so the table must
    // still hold the 43 saved just before.
    const Caso casos[] = {
        {QDate(2017, 1, 10), QDate(2017, 1, 15), 41, salva, "41"},
        {QDate(2017, 1, 10), QVariant(), 42, salva, "42"},
        {QVariant(), QVariant(), 43, salva, "43"},
        {QDate(2017, 1, 10), QDate(2017, 1, 15), 99999,
         "Nenhuma alteração foi salva: o banco de dados recusou 1 registro(s).", "43"},
    };
    for (const Caso& caso : casos) {
        c().execute("UPDATE TABEMPRESA SET TRAVA = ?, TRAVADIARIO = ? WHERE EMPRESA = 1",
                    {caso.trava, caso.travaDiario});
        // Taken once this case's locks are set, so the comparison below holds for any mix of dates
        // and NULL, after a refusal as much as after a save.
        const QString travas = test::Travas(c(), 1);
        ui.clear();
        TFKestroUnidade tela(dm);
        tela.show();
        ASSERT_EQ(valores(tela.cds, "CODLO"), QStringList{"020100"});
        digitaNaGrade(tela, 0, 2, caso.codigo);
        tela.btnSalvar->click();

        ASSERT_EQ(ui.shown().size(), 1) << caso.codigo;
        EXPECT_TRUE(ui.shown()[0].text.startsWith(caso.mensagem)) << ui.shown()[0].text.toStdString();
        EXPECT_EQ(coluna("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '020100'"), QStringList{caso.codigoGravado});
        EXPECT_EQ(test::Travas(c(), 1), travas) << caso.codigo;
        EXPECT_FALSE(dm.Conexao.inTransaction());
    }
}

TEST_F(RelacoesCodigos, UnitNumberingWithoutUnitsSaysSo) {
    // With TABUNIDADE empty, opening the screen is enough to bring the message; no button is
    // pressed.
    TFKestroUnidade tela(dm);
    tela.show();
    EXPECT_EQ(ui.texts(), QStringList{"Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"});
}

TEST_F(RelacoesCodigos, FundingSourcesAreFoundByTheirDigitsPickedWithF2AndSaved) {
    test::EscreveListaTribunal("VRXQZ_FONTE_RECURSO_2014.XML", {"CODIGO", "DESCRICAO"},
                               {{"01", "TESOURO"}, {"05", "TRANSFERÊNCIAS FEDERAIS"}});
    // The stored 0.5 has to match 05 in the court's list, so the lookup must ignore the dot.
    c().execute(
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_VRX) VALUES ('001', '000', 'GERAL', "
        "'0.5')");
    c().execute("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '001', 'SAUDE')");
    TFrmRelacionarFonte tela(dm.Conexao);
    tela.show();
    EXPECT_EQ(valores(tela.cds, "CODIGO"), QStringList({"001 000", "002 001"}));
    // The screen opens on the first source, so the label already describes 05; the 17 leading
    // spaces are part of the expected text.
    EXPECT_EQ(tela.lblDescricao->text(), QString(17, ' ') + "TRANSFERÊNCIAS FEDERAIS");
    QAbstractItemModel& modelo = *tela.grade->model();
    // Row 0 resolves to a known code, while row 1 has none and gets the warning colour.
    EXPECT_NE(modelo.data(modelo.index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(modelo.data(modelo.index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));

    tela.cds.setRecNo(2);
    QString status;
    test::QuandoAbrir<TFLista> escolhe([&](TFLista& lista) {
        status = lista.lblStatus->text();
        lista.cds.first();
        lista.btnOk->click();
    });
    tela.Localiza();
    EXPECT_EQ(status, "002 001 - SAUDE");
    tela.btnSalvar->click();
    // The first source keeps 0.5 as stored: matching it with 05 does not rewrite it. The second
    // takes the 01 picked in the list.
    EXPECT_EQ(coluna("SELECT VINCODIGO_VRX FROM VINCODIGO ORDER BY VINGRUPO"), QStringList({"0.5", "01"}));
    EXPECT_EQ(ui.texts(), QStringList{"Alteração Salva Com Sucesso!"});
}

// Two categories share element 30 and breakdown 01: each keeps its own
// court code.
TEST_F(RelacoesCodigos, EconomicCategoriesTakeTheSubElementByTheirOwnCategory) {
    test::EscreveListaTribunal(
        "VRXQZ_SUBELEMDESP_2014.XML", {"ELEMENTO", "SUB", "DESCRICAO"},
        {{"30", "001", "MATERIAL DE EXPEDIENTE"}, {"30", "002", "COMBUSTÍVEIS"}, {"39", "005", "SERVIÇOS TÉCNICOS"}});
    // The columns are CATEC, ELEMENTO, DESDOBRO and NOME. The first two rows differ in 90 against
    // 91 but share element and breakdown, so a save keyed on those two would give both the same
    // code.
    const char* const categorias[][4] = {{"3.3.90.30.01", "30", "01", "MATERIAL"},
                                         {"3.3.91.30.01", "30", "01", "MATERIAL INTRA"},
                                         {"3.3.90.39.05", "39", "05", "SERVICOS"},
                                         {"3.3.90.36.01", "36", "01", "SEM EMPENHO"}};
    for (const auto& cat : categorias)
        c().execute("INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME) VALUES (?, ?, ?, ?)",
                    {cat[0], cat[1], cat[2], cat[3]});
    c().execute("UPDATE TABCATEC SET COD_VRX = '3.3.90.39.005' WHERE CATEC = '3.3.90.39.05'");
    c().execute("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')");
    c().execute("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 1, 'S')");
    c().execute("INSERT INTO DESPES (PKEMP, FICHA, CATEC) VALUES (1, 1, '3.3.90.30.01')");
    c().execute("INSERT INTO DESPES (PKEMP, FICHA, CATEC) VALUES (2, 1, '3.3.91.30.01')");
    // DESPES names 3.3.90.39.05 solely as this row's CATEC_ANT, and the row belongs to
    // extra-budgetary sheet 2. The grid is expected to list that category and not 3.3.90.36.01,
    // the row's CATEC.
    c().execute("INSERT INTO DESPES (PKEMP, FICHA, CATEC, CATEC_ANT) VALUES (3, 2, '3.3.90.36.01', '3.3.90.39.05')");

    TFrmRelacionarCATEC tela(dm.Conexao);
    tela.show();
    EXPECT_EQ(valores(tela.cds, "CATEC"), QStringList({"3.3.90.30.01", "3.3.90.39.05", "3.3.91.30.01"}));
    // The seeded 3.3.90.39.005 ends in element 39 and sub-element 005, the pair that leads to
    // SERVIÇOS TÉCNICOS before anything is picked.
    EXPECT_EQ(valores(tela.cds, "NDESDO_VRX"), QStringList({"", "SERVIÇOS TÉCNICOS", ""}));

    QString aberta;
    test::QuandoAbrir<TFListaCATEC> escolhe([&](TFListaCATEC& lista) {
        aberta = lista.cds.fieldByName("ELEMENTO").asString().trimmed() + "/" +
                 lista.cds.fieldByName("SUB").asString().trimmed();
        lista.btnOk->click();
    });
    tela.cds.first();
    tela.Localiza();
    EXPECT_EQ(aberta, "30/001");
    EXPECT_EQ(valores(tela.cds, "COD_VRX").value(0), "3.3.90.30.001");
    EXPECT_EQ(valores(tela.cds, "NDESDO_VRX").value(0), "MATERIAL DE EXPEDIENTE");

    // A code the court's list lacks is pointed out as it is typed.
    QAbstractItemModel& modelo = *tela.grade->model();
    // Record 3 is model row 2, category 3.3.91.30.01; the dataset must stand on the row being
    // edited.
    tela.cds.setRecNo(3);
    ASSERT_TRUE(modelo.setData(modelo.index(2, 4), "3.3.91.30.999"));
    // Called by hand once the value is in the dataset, so that the check sees the new code.
    tela.CodigoDigitado();
    EXPECT_EQ(ui.texts(), QStringList{"Categorias Econômicas não encontrada na tabela do VRX-QZ!"});
    EXPECT_EQ(modelo.data(modelo.index(2, 4), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
    // LimparCategoria works on the current record: first the unknown code on record 3, then the
    // seeded 3.3.90.39.005 on record 2.
    tela.LimparCategoria();
    tela.cds.setRecNo(2);
    tela.LimparCategoria();
    // Drops the not-found message, so the list compared after the save holds just the save's own.
    ui.clear();

    tela.btnSalvar->click();
    EXPECT_EQ(ui.texts(), QStringList{"Arquivos alterados com sucesso!"});
    // Cleared codes must be stored as NULL; an empty string would print nothing after the equals
    // sign instead of -.
    EXPECT_EQ(coluna("SELECT CATEC || '=' || COALESCE(COD_VRX, '-') FROM TABCATEC ORDER BY CATEC"),
              QStringList({"3.3.90.30.01=3.3.90.30.001", "3.3.90.36.01=-", "3.3.90.39.05=-", "3.3.91.30.01=-"}));
}

// "Voltar" dropped the codes typed and not saved without a word.
TEST_F(RelacoesCodigos, GoingBackWithPendingCodesAsksAndNoKeepsThem) {
    c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    c().execute(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '001', '01', '020100', 'GABINETE')");
    c().execute(
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, EXTRA) VALUES (1, 1, '020100', '02', '001', "
        "'01', 'N')");
    const QString pergunta = "Existem Alterações não Salvas!, Deseja Sair sem Salvar?";
    const struct {
        bool digita;
        // Left empty, no answer is queued and the question falls back on its default.
        std::optional<MessageAnswer> resposta;
        QStringList perguntas;
        bool fecha;
    } casos[] = {
        {false, {}, {}, true},
        {true, {}, {pergunta}, false},  // "Não" is the default
        {true, MessageAnswer::No, {pergunta}, false},
        {true, MessageAnswer::Yes, {pergunta}, true},
    };
    for (const auto& caso : casos) {
        // Each case opens a new screen, and none of them saves, so they all start from the same
        // NULL code.
        TFKestroUnidade tela(dm);
        tela.show();
        if (caso.digita) digitaNaGrade(tela, 0, 2, 41);
        ui.clear();
        if (caso.resposta) ui.queue(*caso.resposta);
        tela.btnVoltar->click();
        EXPECT_EQ(ui.texts(), caso.perguntas);
        // The first case asks nothing, so it has no message to inspect.
        if (!ui.shown().isEmpty()) {
            EXPECT_EQ(ui.shown()[0].defaultAnswer, MessageAnswer::No);
        }
        EXPECT_EQ(tela.isVisible(), !caso.fecha);
        // Answering No keeps the typed 41 pending, while Yes discards it along with closing the
        // screen.
        EXPECT_EQ(tela.cds.changeCount(), caso.digita && !caso.fecha ? 1 : 0);
    }
    EXPECT_EQ(coluna("SELECT COALESCE(CODAUDESP, '-') FROM TABUNIDADE"), QStringList{"-"});
}
