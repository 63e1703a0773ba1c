/*
 * Drives the TFM9 screen, which gives revenue sheets and deductions their court codes, through its
 * widgets and dataset, then compares what it shows with what the tables hold. The fixture seeds
 * five sheets before each test; the test adjusts rows or writes the court's list and then opens
 * the screen. Opening the budget tab can itself fill codes and save them, so rows meant to be
 * found on opening are prepared first. Messages pile up in `ui` until cleared, so tests clear them
 * between steps. Choices in the modal list are set up ahead of the call that opens it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "preparation/FLista.h"
#include "preparation/FM9.h"
#include "tests/preparation/Cadastros.h"
#include "tests/preparation/ListaTribunalTeste.h"
#include "tests/support/DialogoModal.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// Comparing the whole list of messages with this one text also proves that the save was announced
// once, not once per sheet.
const QString kSalvas = "Informações Salvas Com Sucesso!";

// Budget revenue sheets of two entities: one without a court code, one
// with a dotted one, one already related, and two the tab leaves out (a
// deduction account and an extra-budgetary sheet).
class RelacaoReceitas : public ::testing::Test, public test::Cadastros {
protected:
    void SetUp() override {
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO DE SAUDE')");
        const char* const receitas[][3] = {{"1112.02.00", "IPTU", "S"},
                                           {"1112.08.00", "ITBI", "S"},
                                           {"1721.01.02", "FPM", "S"},
                                           {"9510.01.00", "DEDUCAO FUNDEB", "S"},
                                           {"1113.05.00", "ISS", "N"}};
        for (const auto& r : receitas)
            c().execute("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES (?, ?, ?)", {r[0], r[1], r[2]});
        // Opening corrects sheets 1 and 2. Sheet 3 holds 17210100, while its revenue code without
        // dots would be 17210102, so a fill that overwrote existing codes would show.
        ficha(1, 1, "1112.02.00", QVariant(), "N");
        ficha(2, 3, "1112.08.00", "1112.08.00", "N");
        ficha(3, 1, "1721.01.02", "17210100", "N");
        ficha(4, 1, "9510.01.00", QVariant(), "N");
        ficha(5, 1, "1113.05.00", QVariant(), "S");
    }

    // Each sheet starts ticked, with EXP_VRX at S. The code is a QVariant so that an invalid one
    // is bound as NULL, which the screen treats differently from an empty string.
    void ficha(int numero, int empresa, const char* codre, const QVariant& codigo, const char* extra) {
        c().execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_VRX, EXTRA, EXP_VRX) VALUES (?, ?, ?, ?, ?, 'S')",
                    {numero, empresa, codre, codigo, extra});
    }

    // Reads the table, not the screen. NULL prints as - and an empty string as nothing, so "1=-"
    // and "1=" are different states. Sheets 1 to 5 come back at positions 0 to 4.
    QStringList codigos() { return coluna("SELECT FICHA || '=' || COALESCE(COD_VRX, '-') FROM RECDIS ORDER BY FICHA"); }

    // Three of the five codes begin with 1112 and one with 9, which fixes what the list can offer
    // once it is narrowed by those prefixes.
    static void escreveReceitas() {
        test::EscreveListaTribunal("VRXQZ_RECEITAORC_2015.XML", {"CODIGO", "DESCRICAO"},
                                   {{"11120200", "IPTU"},
                                    {"11120800", "ITBI"},
                                    {"11120900", "TAXAS"},
                                    {"17210100", "FPM"},
                                    {"95100000", "DEDUCAO"}});
    }
};

}  // namespace

TEST_F(RelacaoReceitas, OpeningFillsMissingCodesShortensDottedOnesAndSavesOnce) {
    {
        // The inner scope destroys this screen before the next one opens, so the second has to
        // work from what reached the database.
        TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
        tela.show();
        EXPECT_EQ(codigos(), QStringList({"1=11120200", "2=11120800", "3=17210100", "4=-", "5=-"}));
        EXPECT_EQ(ui.texts(), QStringList{kSalvas});
        EXPECT_FALSE(tela.lblCorrigidas->isHidden());
        EXPECT_EQ(valores(tela.cds, "FICHA"), QStringList({"1", "2", "3"}));
        EXPECT_EQ(tela.windowTitle(), "Relacionamento da Receita Orçamentária");
        // Combo positions are not entity codes: 0 is the consolidated line, and position 2 is
        // entity 3 because there is no entity 2.
        EXPECT_EQ(tela.cbEntidade->itemText(0), "00 - CONSOLIDADO");
        EXPECT_EQ(tela.cbEntidade->itemText(2), "03 - FUNDO DE SAUDE");
    }
    // Nothing left to save: no message claims a save.
    ui.clear();
    TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
    tela.show();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_TRUE(tela.lblCorrigidas->isHidden());
}

TEST_F(RelacaoReceitas, FilteringAnEntityShowsItsSheetsWithTheCodeByTheScreensOwnRule) {
    TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
    tela.show();
    // The code is removed behind the open screen, so the 11120800 expected below has to come from
    // "Filtrar" reloading sheet 2, deriving it again from 1112.08.00 and saving it.
    c().execute("UPDATE RECDIS SET COD_VRX = NULL WHERE FICHA = 2");
    ui.clear();
    tela.cbEntidade->setCurrentIndex(2);
    tela.btnFiltrar->click();
    EXPECT_EQ(valores(tela.cds, "FICHA"), QStringList{"2"});
    EXPECT_EQ(valores(tela.cds, "COD_VRX"), QStringList{"11120800"});
    EXPECT_EQ(codigos().value(1), "2=11120800");
    EXPECT_EQ(ui.texts(), QStringList{kSalvas});
}

// "Filtrar" reloaded the sheets over a tick not saved, without a word.
TEST_F(RelacaoReceitas, FiltrarAsksBeforeDroppingATickNotSaved) {
    TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
    tela.show();
    // MarcaClick is called directly rather than by a mouse click, so the dataset is first put on
    // the same record as the cell passed in.
    tela.cds.first();
    tela.MarcaClick(tela.grade->model()->index(0, 0));
    ASSERT_EQ(valores(tela.cds, "EXP_VRX"), QStringList({"N", "S", "S"}));
    // No goes first because it keeps the tick that Yes then discards. It is not queued, so this
    // pass also relies on the default answer.
    for (const MessageAnswer resposta : {MessageAnswer::No, MessageAnswer::Yes}) {
        const bool descarta = resposta == MessageAnswer::Yes;
        SCOPED_TRACE(descarta ? "Sim" : "Não");
        ui.clear();
        if (descarta) ui.queue(resposta);
        tela.btnFiltrar->click();
        ASSERT_FALSE(ui.shown().isEmpty());
        EXPECT_EQ(ui.shown()[0].text, "Existem Alterações não Salvas!, Deseja Sair sem Salvar?");
        EXPECT_EQ(ui.shown()[0].defaultAnswer, MessageAnswer::No);
        // No leaves the N on sheet 1; Yes brings back the S still held in the table.
        EXPECT_EQ(valores(tela.cds, "EXP_VRX"), descarta ? QStringList({"S", "S", "S"}) : QStringList({"N", "S", "S"}));
    }
    EXPECT_EQ(coluna("SELECT EXP_VRX FROM RECDIS WHERE FICHA < 4 ORDER BY FICHA"), QStringList({"S", "S", "S"}));
}

// Entity 123's line must not filter entity 12, whose code its text begins with.
TEST_F(RelacaoReceitas, AnEntityCodeOfThreeDigitsFiltersThatEntity) {
    for (const int empresa : {12, 123}) {
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)",
                    {empresa, "ENTIDADE " + QString::number(empresa)});
        // The sheet takes its entity's number, so the filtered result names the entity it belongs
        // to.
        ficha(empresa, empresa, "1721.01.02", "17210100", "N");
    }
    TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
    tela.show();
    tela.cbEntidade->setCurrentIndex(tela.cbEntidade->findText("123 - ENTIDADE 123"));
    tela.btnFiltrar->click();
    EXPECT_EQ(valores(tela.cds, "FICHA"), QStringList{"123"});
}

// "17213300XYZ1234567890" was saved as a court code.
TEST_F(RelacaoReceitas, ACourtCodeTypedInTheGridKeepsOnlyItsDigits) {
    TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
    tela.show();
    const QModelIndex codigo = tela.grade->model()->index(2, 1);
    tela.grade->setCurrentIndex(codigo);
    tela.grade->edit(codigo);
    auto* editor = tela.grade->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The selection makes the typed text replace 17210100 rather than join it.
    editor->selectAll();
    test::teclas(editor, "17213300XYZ1234567890");
    test::enter(editor);
    QCoreApplication::processEvents();  // the grid takes the edit once the key is handled
    tela.btnSalvar->click();
    // The letters go and the digits on both sides of them are joined: 17213300 and 1234567890 give
    // one code of eighteen digits.
    EXPECT_EQ(codigos().value(2), "3=172133001234567890");
}

// The database refuses one sheet: the user is told, nothing is written
// and both fills stay pending until a later save goes through.
TEST_F(RelacaoReceitas, ARefusedRowIsReportedAndNothingIsLost) {
    c().execute("CREATE EXCEPTION E_FICHA_RECUSADA 'Ficha bloqueada'");
    // The refusal depends on a CONFIG_ZENT row, so deleting that row lifts it while the screen
    // stays open with its changes pending.
    c().execute(
        "CREATE TRIGGER RECDIS_RECUSA FOR RECDIS BEFORE UPDATE AS BEGIN"
        " IF (NEW.FICHA = 2 AND EXISTS (SELECT 1 FROM CONFIG_ZENT WHERE MODULO = 'TESTE'))"
        " THEN EXCEPTION E_FICHA_RECUSADA; END");
    c().execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('TESTE', 'RECUSA')");
    TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
    tela.show();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Nenhuma alteração foi salva: o banco de dados recusou 1 registro(s)."))
        << ui.shown()[0].text.toStdString();
    EXPECT_TRUE(ui.shown()[0].text.contains("Ficha bloqueada"));
    // The trigger objects to sheet 2 alone, yet sheet 1 is not written either: the save is all or
    // nothing. Both rows stay in the change count so that the next save can retry them.
    EXPECT_EQ(codigos().mid(0, 2), QStringList({"1=-", "2=1112.08.00"}));
    EXPECT_EQ(tela.cds.changeCount(), 2);
    EXPECT_FALSE(dm.Conexao.inTransaction());

    c().execute("DELETE FROM CONFIG_ZENT WHERE MODULO = 'TESTE'");
    ui.clear();
    tela.btnSalvar->click();
    EXPECT_EQ(codigos().mid(0, 2), QStringList({"1=11120200", "2=11120800"}));
    EXPECT_EQ(ui.texts(), QStringList{kSalvas});
}

TEST_F(RelacaoReceitas, AutomaticClassificationMarksAndColours) {
    escreveReceitas();
    // Opening fills NULL but not an empty string, which leaves sheet 1 for the button to classify.
    // 11129999 is absent from the court's list, so sheet 2 stands for a code that is present but
    // unknown.
    c().execute("UPDATE RECDIS SET COD_VRX = '' WHERE FICHA = 1");
    c().execute("UPDATE RECDIS SET COD_VRX = '11129999' WHERE FICHA = 2");
    TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
    tela.show();
    ui.clear();

    tela.btnClassificacao->click();
    // Classifying derives the empty code, 1112.02.00 giving 11120200, and keeps the unknown
    // 11129999 instead of replacing it.
    EXPECT_EQ(valores(tela.cds, "COD_VRX"), QStringList({"11120200", "11129999", "17210100"}));
    EXPECT_EQ(codigos().value(0), "1=");  // nothing written before "Salvar"

    QAbstractItemModel& modelo = *tela.grade->model();
    // The colour follows the court's list: 11129999 is not in it, 17210100 is.
    EXPECT_EQ(modelo.data(modelo.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(modelo.data(modelo.index(2, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xA6, 0xCA, 0xF0));

    tela.btnDesmarcar->click();
    EXPECT_EQ(valores(tela.cds, "EXP_VRX"), QStringList({"N", "N", "N"}));
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), "☐");
    // setRecNo counts from 1 and model rows from 0, so record 2 and row 1 are the same sheet. The
    // second click on it undoes the first.
    tela.cds.setRecNo(2);
    tela.MarcaClick(modelo.index(1, 0));
    EXPECT_EQ(valores(tela.cds, "EXP_VRX"), QStringList({"N", "S", "N"}));
    tela.MarcaClick(modelo.index(1, 0));
    EXPECT_EQ(valores(tela.cds, "EXP_VRX"), QStringList({"N", "N", "N"}));
    tela.btnMarcar->click();
    tela.btnSalvar->click();
    // Sheet, code and tick run together: 1, 11120200 and S read 111120200S.
    EXPECT_EQ(coluna("SELECT FICHA || COD_VRX || EXP_VRX FROM RECDIS WHERE FICHA < 4 ORDER BY FICHA"),
              QStringList({"111120200S", "211129999S", "317210100S"}));
}

// Whether the revenue code has a dot after each digit or not.
TEST_F(RelacaoReceitas, F2OpensTheCourtListOnTheRowsFirstFourDigitsAndTakesTheChoice) {
    escreveReceitas();
    for (const QString codre : {"1112.02.00", "1.1.1.2.02.00"}) {
        SCOPED_TRACE(codre.toStdString());
        // SetUp already put 1112.02.00 in RECTAB but not the other spelling, so the statement has
        // to cover both an update and an insert.
        c().execute("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES (?, 'IPTU', 'S') MATCHING (CODRE)",
                    {codre});
        c().execute("UPDATE RECDIS SET CODRE = ? WHERE FICHA = 1", {codre});
        // What opening fills is saved at once, so the single pending change counted at the end is
        // the code picked in the list.
        TFM9 tela(dm.Conexao, TFM9::Aba::Orcamentaria);
        tela.show();
        QStringList vistos;
        // Localiza does not return until the list closes, so the reading and the choice happen
        // inside a handler set up beforehand.
        test::QuandoAbrir<TFLista> escolhe([&](TFLista& lista) {
            vistos << lista.edtCodigo->text() << lista.pNome->text() << lista.lblStatus->text();
            for (int linha = 0; linha < lista.cds.recordCount(); ++linha)
                vistos << lista.cds.valueAt(linha, 0).toString().trimmed();
            // The last code differs from the 11120200 the sheet already has, so accepting it is a
            // real change.
            lista.cds.last();
            lista.btnOk->click();
        });
        tela.Localiza();
        EXPECT_EQ(vistos, QStringList({"1112", "Código da Receita Orçamentária", codre + " - IPTU", "11120200",
                                       "11120800", "11120900"}));
        EXPECT_EQ(tela.cds.fieldByName("COD_VRX").asString(), "11120900");
        EXPECT_EQ(tela.cds.changeCount(), 1);
    }
}

// The reference shows 9 in place of the revenue code's first character;
// only the court code is written.
TEST_F(RelacaoReceitas, DeductionsShowTheirReferenceAndSaveOnlyTheCourtCode) {
    escreveReceitas();
    c().execute("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (1, '9510.01', '1112.02.00')");
    // Sheet 5 is extra-budgetary, so its deduction must stay out of the grid and keep its NULL
    // code.
    c().execute("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (5, '9510.02', '1112.02.00')");
    TFM9 tela(dm.Conexao, TFM9::Aba::Deducao);
    tela.show();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(valores(tela.cds, "CODRE"), QStringList{"9112.02.00"});
    // Starts false so that the test also fails if the list never opens.
    bool codigoFixo = false;
    test::QuandoAbrir<TFLista> escolhe([&](TFLista& lista) {
        codigoFixo = lista.edtCodigo->text() == "9" && !lista.edtCodigo->isEnabled();
        lista.btnOk->click();
    });
    tela.Localiza();
    EXPECT_TRUE(codigoFixo);
    tela.btnSalvar->click();
    // CODRE must come back as 1112.02.00: the 9112.02.00 in the grid is for display, and writing
    // it would lose the real revenue code.
    EXPECT_EQ(coluna("SELECT FICHA || '|' || CODRE || '|' || COALESCE(COD_VRX, '-') FROM RECORC_DEDUCOES ORDER BY 1"),
              QStringList({"1|1112.02.00|95100000", "5|1112.02.00|-"}));
    EXPECT_EQ(ui.texts(), QStringList{kSalvas});
    tela.btnFiltrar->click();
    EXPECT_EQ(tela.windowTitle(), "Relacionamento das Receitas de Deduções");
}
