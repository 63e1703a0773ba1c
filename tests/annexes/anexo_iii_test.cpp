/*
 * Checks an annex on social security contributions through its data module, its printed document
 * and its editing screen. The data is kept as four packets in the XMLFORFILES table; a module
 * loads them into datasets, edits to their rows wait in memory for Confirma, and a second module
 * on the same environment shows what was really stored. The tests that type into grid cells need
 * the screen shown and BtnAlterarClick called first, as the grids are disabled outside edit mode.
 * Messages are recorded in a.ui, and answers to questions are queued there before the call that
 * asks.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "annexes/DMAnexoIII.h"
#include "annexes/FrmAnexoIII.h"
#include "annexes/ListaAnexos.h"
#include "common/Configuracao.h"
#include "platform/DataGrid.h"
#include "platform/DataSetModel.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// In the order the query returns them: '2' sorts before '_', so C2 stands ahead of C. A further
// packet would have to be listed at its sorted place.
const QStringList kPacotes = {"ANEXOIII_A_2014.XML", "ANEXOIII_B_2014.XML", "ANEXOIII_C2_2014.XML",
                              "ANEXOIII_C_2014.XML"};

class AnexoIII : public ::testing::Test {
protected:
    void SetUp() override { a.assinantes(); }

    // Works as a new session over the same database: CARREGAR_XML reads the stored packets and on
    // first use creates them. Edits another module has not stored do not appear in it.
    std::unique_ptr<TDMAnexoIII> novo() {
        auto dm = std::make_unique<TDMAnexoIII>(a.contexto, LinhasAnexos()[2].portal);
        dm->CARREGAR_XML();
        return dm;
    }

    QStringList guardados() {
        QStringList out;
        const SqlResult linhas = a.contabil().query("SELECT NOMEARQUIVO FROM XMLFORFILES ORDER BY 1");
        for (const QVariantList& r : linhas.rows()) out << r[0].toString();
        return out;
    }

    // Walks the rows the dataset's filter lets through and leaves the cursor past the last one, so
    // a caller has to position the dataset again before reading a field. A NULL comes out as an
    // empty string.
    static QStringList valores(ClientDataSet& ds, const char* campo) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName(campo).asString();
        return out;
    }

    // Rows count from 1 here, from 0 in the grid helpers below. They count within the filter: row
    // 3 of CdsBlocoC2 is March of the current agreement, not the third payment of the whole table.
    static void digita(ClientDataSet& ds, int linha, const std::vector<std::pair<const char*, QVariant>>& campos) {
        ds.setRecNo(linha);
        ds.edit();
        for (const auto& [nome, valor] : campos) ds.fieldByName(nome).setValue(valor);
        ds.post();
    }

    // The total has a decimal comma, as typed on the screen. The last value is a date mask left
    // blank, which ends up as NULL in VENC_PARCELA.
    static NovoParcelamento acordo(const QString& id, const QString& termo = "12/2017") {
        return {id, termo, "15/03/2017", "12", "PATRONAL", "12000,50", "  /  /    "};
    }

    // Opens the cell's editor as a user does (F2 on the cell) and gives it.
    static QLineEdit* abreEditor(DataGrid* grade, int linha, int coluna) {
        // The grid's page has to be in front, because only a visible editor is returned.
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(grade, &f2);
        // Editors closed before are only hidden until the event loop deletes them.
        for (QLineEdit* editor : grade->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return editor;
        // Nothing opened. A test that goes on to use the editor directly should assert on this
        // first.
        return nullptr;
    }

    // Types the text over the editor's and presses Enter.
    static void digitaNoEditor(QLineEdit* editor, const QString& texto) {
        // Ctrl+A selects the old text so that the first character typed replaces it; otherwise the
        // keys would be added to the amount already there.
        QKeyEvent tudo(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(editor, &tudo);
        test::teclas(editor, texto);
        confirma(editor);
    }

    // Enter in the editor: the grid takes the text once the event loop runs.
    static void confirma(QLineEdit* editor) {
        test::enter(editor);
        QCoreApplication::processEvents();
    }

    // What a user types into an amount's cell: the amount the field keeps
    // then, or nullptr when the text is refused and the amount before stays.
    struct Digitado {
        const char* texto;
        const char* guardado;
    };

    // Types each text into the grid's first row at the column, as a user
    // does, and checks what the field keeps and what the user is told.
    void confereDigitados(DataGrid* grade, int coluna, const char* campo, std::initializer_list<Digitado> casos) {
        ClientDataSet& ds = *grade->dataSetModel()->dataSet();
        ds.first();
        // What a refusal must leave in place. It moves on after each text, so a refusal that
        // follows an accepted text is checked against that text's amount, and the order of the
        // cases matters.
        Decimal antes = ds.fieldByName(campo).asDecimal();
        for (const Digitado& caso : casos) {
            a.ui.clear();
            digitaNoEditor(abreEditor(grade, 0, coluna), caso.texto);
            const Decimal esperado = caso.guardado ? Decimal::parse(caso.guardado) : antes;
            // Back to the first row, wherever Enter has left the cursor.
            ds.first();
            EXPECT_EQ(ds.fieldByName(campo).asDecimal(), esperado) << caso.texto;
            // The whole list is compared: an accepted text must show no message, a refused one
            // exactly one.
            EXPECT_EQ(a.ui.texts(), caso.guardado ? QStringList{} : QStringList{"Valor inválido para este campo!"})
                << caso.texto;
            antes = esperado;
        }
    }

    // Block A's packet as earlier versions wrote it, amounts as money (the
    // fields floating-point), left in the data folder; its path.
    static QString pacoteAntigoA() {
        // To be called before a module or screen loads, since loading takes the file into the
        // store and removes it.
        const QString arquivo = localPath(TDMAnexoIII::Arquivo("ANEXOIII_A_2014.XML"));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Two months instead of twelve tell this packet from a newly created one. January brings
        // its due amount along, 2000 x 11 % = 220; February has no amounts.
        f.write(
            R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
            R"(<FIELD attrname="MES" fieldtype="string" WIDTH="15"/>)"
            R"(<FIELD attrname="VALOR" fieldtype="r8" SUBTYPE="Money"/><FIELD attrname="ALIQ_PAT" fieldtype="r8" SUBTYPE="Money"/>)"
            R"(<FIELD attrname="ALIQ_SERV" fieldtype="r8" SUBTYPE="Money"/><FIELD attrname="DEVIDO_PAT" fieldtype="r8" SUBTYPE="Money"/>)"
            R"(<FIELD attrname="DEVIDO_SERV" fieldtype="r8" SUBTYPE="Money"/><FIELD attrname="RECEBIDO_PAT" fieldtype="r8" SUBTYPE="Money"/>)"
            R"(<FIELD attrname="RECEBIDO_SERV" fieldtype="r8" SUBTYPE="Money"/><FIELD attrname="RECEBER_PAT" fieldtype="r8" SUBTYPE="Money"/>)"
            R"(<FIELD attrname="RECEBER_SERV" fieldtype="r8" SUBTYPE="Money"/></FIELDS><PARAMS/></METADATA><ROWDATA>)"
            R"(<ROW MES="Janeiro" VALOR="2000" ALIQ_PAT="11" DEVIDO_PAT="220"/><ROW MES="Fevereiro"/></ROWDATA></DATAPACKET>)");
        return arquivo;
    }

    test::AmbienteAnexos a;
};

}  // namespace

TEST_F(AnexoIII, FirstUseStoresTwelveEmptyMonthsForEachPlanAndEmptyAgreements) {
    auto dm = novo();
    // Loading alone has stored the packets; Confirma was not called.
    EXPECT_EQ(guardados(), kPacotes);
    EXPECT_EQ(valores(dm->CdsBlocoA, "MES"),
              QStringList({"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                           "Outubro", "Novembro", "Dezembro"}));
    EXPECT_EQ(valores(dm->CdsBlocoB, "VALOR"), QStringList(12, ""));
    // Nothing typed, nothing computed.
    EXPECT_EQ(valores(dm->CdsBlocoA, "DEVIDO_PAT"), QStringList(12, ""));
    EXPECT_TRUE(dm->CdsBlocoC.isEmpty());
    EXPECT_TRUE(dm->CdsBlocoC2.isEmpty());
}

TEST_F(AnexoIII, ConfirmedEditsComeBackFromTheDatabaseAndOnlyPlanAIsComputed) {
    {
        // This module is gone before the next one is made, so the values checked below can only
        // come from the database.
        auto dm = novo();
        // 1000 at 11 % makes 110 due, and with 60 received 50 remain. At 11,5 % it makes 115, and
        // with nothing received the whole 115 remains.
        digita(dm->CdsBlocoA, 1, {{"VALOR", 1000}, {"ALIQ_PAT", 11}, {"ALIQ_SERV", "11,5"}, {"RECEBIDO_PAT", 60}});
        // The same amount and rate as in plan A, yet the due amount has to stay NULL here.
        digita(dm->CdsBlocoB, 1, {{"VALOR", 1000}, {"ALIQ_PAT", 11}});
        ASSERT_TRUE(dm->AdicionaParcelamento(acordo("5")));
        // Adding the agreement made it the current one and created its twelve payments, so row 3
        // is already there to be edited.
        digita(dm->CdsBlocoC2, 3, {{"PARCELA", 3}, {"VALOR", "1000,04"}, {"DATAVENC", QDate(2017, 3, 10)}});
        ASSERT_TRUE(dm->Confirma());
    }
    auto dm = novo();
    dm->CdsBlocoA.first();
    EXPECT_EQ(dm->CdsBlocoA.fieldByName("DEVIDO_PAT").asDecimal(), Decimal::parse("110"));
    EXPECT_EQ(dm->CdsBlocoA.fieldByName("DEVIDO_SERV").asDecimal(), Decimal::parse("115"));
    EXPECT_EQ(dm->CdsBlocoA.fieldByName("RECEBER_PAT").asDecimal(), Decimal::parse("50"));
    EXPECT_EQ(dm->CdsBlocoA.fieldByName("RECEBER_SERV").asDecimal(), Decimal::parse("115"));
    dm->CdsBlocoB.first();
    EXPECT_TRUE(dm->CdsBlocoB.fieldByName("DEVIDO_PAT").isNull());

    dm->CdsBlocoC.first();
    EXPECT_EQ(dm->CdsBlocoC.fieldByName("ID").asInteger(), 5);
    EXPECT_EQ(dm->CdsBlocoC.fieldByName("DATATERMO").asDate(), QDate(2017, 3, 15));
    EXPECT_EQ(dm->CdsBlocoC.fieldByName("TOTAL_CONFESSADO").asDecimal(), Decimal::parse("12000.50"));
    EXPECT_TRUE(dm->CdsBlocoC.fieldByName("VENC_PARCELA").isNull());
    EXPECT_EQ(dm->CdsBlocoC2.recordCount(), 12);
    dm->CdsBlocoC2.setRecNo(3);
    EXPECT_EQ(dm->CdsBlocoC2.fieldByName("MES").asString(), "Março");
    EXPECT_EQ(dm->CdsBlocoC2.fieldByName("VALOR").asDecimal(), Decimal::parse("1000.04"));
    EXPECT_EQ(dm->CdsBlocoC2.fieldByName("DATAVENC").asDate(), QDate(2017, 3, 10));
}

// A packet as earlier versions wrote it (amounts as money, dates as
// yyyymmdd) left in the data folder is taken into the store and used.
TEST_F(AnexoIII, ReadsThePacketsOfEarlierVersions) {
    const QString arquivo = pacoteAntigoA();
    auto dm = novo();
    // The file is moved, not copied: a leftover would be taken again at the next load.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_EQ(valores(dm->CdsBlocoA, "MES"), QStringList({"Janeiro", "Fevereiro"}));
    // 500 x 13,25 % = 66,25, which has to come out exact although the packet declares
    // floating-point fields.
    digita(dm->CdsBlocoA, 2, {{"VALOR", 500}, {"ALIQ_PAT", "13,25"}});
    EXPECT_EQ(dm->CdsBlocoA.fieldByName("DEVIDO_PAT").asDecimal(), Decimal::parse("66.25"));
    ASSERT_TRUE(dm->Confirma());
    dm->CdsBlocoA.first();
    // January was not edited; the amount it came with has to survive the storing.
    EXPECT_EQ(dm->CdsBlocoA.fieldByName("DEVIDO_PAT").asDecimal(), Decimal::parse("220"));
}

TEST_F(AnexoIII, AnAgreementNeedsAnUnusedCode) {
    auto dm = novo();
    ASSERT_TRUE(dm->AdicionaParcelamento(acordo("5")));
    ASSERT_TRUE(dm->AdicionaParcelamento(acordo("7")));
    // The current agreement is 7: the search covers the whole table.
    struct Caso {
        const char* id;
        const char* mensagem;
    };
    // The code is checked for being empty, zero or taken. The last case has a free code and a day
    // that does not exist, so it gets past those checks and is refused for its date.
    const Caso casos[] = {{"", "Digite um código único para o registro"},
                          {"0", "Digite um código único para o registro"},
                          {"5", "Código já existe! Digite um código único para o registro"},
                          {"8", "Data inválida: 31/02/2017"}};
    for (const Caso& caso : casos) {
        a.ui.clear();
        NovoParcelamento novo = acordo(caso.id);
        if (QString(caso.id) == "8") novo.DATATERMO = "31/02/2017";
        EXPECT_FALSE(dm->AdicionaParcelamento(novo));
        ASSERT_EQ(a.ui.shown().size(), 1u) << caso.id;
        EXPECT_EQ(a.ui.shown()[0].text, caso.mensagem);
        EXPECT_EQ(a.ui.shown()[0].title, "Aviso");
    }
    EXPECT_EQ(valores(dm->CdsBlocoC, "ID"), QStringList({"5", "7"}));
    // The filters show the current agreement's payments only. Without them the count is 2 x 12 =
    // 24, so the four refused agreements left no payments behind.
    dm->CdsBlocoC.setFiltered(false);
    dm->CdsBlocoC2.setFiltered(false);
    EXPECT_EQ(dm->CdsBlocoC2.recordCount(), 24);
}

TEST_F(AnexoIII, RemovingAnAgreementTakesItsPaymentsAndIsStoredAtOnce) {
    auto dm = novo();
    ASSERT_TRUE(dm->AdicionaParcelamento(acordo("5")));
    ASSERT_TRUE(dm->AdicionaParcelamento(acordo("7")));
    ASSERT_TRUE(dm->CdsBlocoC.locate("ID", 5));
    // locate only moves the cursor in the agreements; this call narrows the payments to the
    // agreement found.
    dm->FiltraParcelas();
    EXPECT_EQ(valores(dm->CdsBlocoC2, "ID_BLOCOD"), QStringList(12, "5"));

    // Queued first, because the question is asked and answered inside RemoveParcelamento. After No
    // it returns false and agreement 5 is still there for the second attempt.
    a.ui.queue(MessageAnswer::No);
    EXPECT_FALSE(dm->RemoveParcelamento());
    a.ui.queue(MessageAnswer::Yes);
    EXPECT_TRUE(dm->RemoveParcelamento());
    EXPECT_EQ(a.ui.shown().back().title, "Aviso!");

    auto outro = novo();
    EXPECT_EQ(valores(outro->CdsBlocoC, "ID"), QStringList{"7"});
    // With the filter on, payments left over from agreement 5 would stay hidden.
    outro->CdsBlocoC2.setFiltered(false);
    EXPECT_EQ(valores(outro->CdsBlocoC2, "ID_BLOCOD"), QStringList(12, "7"));
    a.ui.queue(MessageAnswer::Yes);
    EXPECT_TRUE(outro->RemoveParcelamento());
    EXPECT_TRUE(novo()->CdsBlocoC.isEmpty());
    // Removing the last agreement empties its packets but keeps their rows in the table.
    EXPECT_EQ(guardados(), kPacotes);
}

TEST_F(AnexoIII, AFailedStoreIsToldAndTheEditsStay) {
    auto dm = novo();
    // The trigger comes after the first load and acts on UPDATE alone: the packets already exist
    // by then, so it is Confirma's writing that fails.
    a.contabil().execute("CREATE EXCEPTION E_TRAVADO 'travado'");
    a.contabil().execute(
        "CREATE TRIGGER XMLFORFILES_TRAVA FOR XMLFORFILES BEFORE UPDATE AS BEGIN EXCEPTION E_TRAVADO; END");
    digita(dm->CdsBlocoA, 1, {{"VALOR", 1000}});
    EXPECT_FALSE(dm->Confirma());
    EXPECT_FALSE(a.ui.shown().isEmpty());
    dm->CdsBlocoA.first();
    EXPECT_EQ(dm->CdsBlocoA.fieldByName("VALOR").asDecimal(), Decimal::parse("1000"));

    a.contabil().execute("DROP TRIGGER XMLFORFILES_TRAVA");
    // The edit is still pending after the failure, so the same call stores it once the trigger is
    // gone, with nothing typed again.
    ASSERT_TRUE(dm->Confirma());
    EXPECT_EQ(novo()->CdsBlocoA.fieldByName("VALOR").asDecimal(), Decimal::parse("1000"));
}

TEST_F(AnexoIII, DeletingEverythingLeavesEmptyMonthsAndNoAgreement) {
    auto dm = novo();
    digita(dm->CdsBlocoA, 1, {{"VALOR", 1000}});
    ASSERT_TRUE(dm->AdicionaParcelamento(acordo("5")));
    ASSERT_TRUE(dm->Confirma());
    a.ui.queue(MessageAnswer::Yes);
    ASSERT_TRUE(dm->Exclui());
    // Deleting leads back to the state of first use: twelve months without amounts, not an empty
    // table.
    EXPECT_EQ(valores(dm->CdsBlocoA, "VALOR"), QStringList(12, ""));
    EXPECT_EQ(dm->CdsBlocoB.recordCount(), 12);
    EXPECT_TRUE(dm->CdsBlocoC.isEmpty());
    // Payments that had outlived their agreement would be seen only without the filter.
    dm->CdsBlocoC2.setFiltered(false);
    EXPECT_TRUE(dm->CdsBlocoC2.isEmpty());
    EXPECT_EQ(guardados(), kPacotes);
}

TEST_F(AnexoIII, PrintsThreeSectionsWithEachAgreementOverItsPayments) {
    {
        auto dm = novo();
        digita(dm->CdsBlocoA, 1, {{"VALOR", 1000}, {"ALIQ_PAT", 11}, {"ALIQ_SERV", 11}});
        // Due are 110 for January and 220 for February, 330 together. Nothing was received, so the
        // amount still to be received is 330 as well.
        digita(dm->CdsBlocoA, 2, {{"VALOR", 2000}, {"ALIQ_PAT", 11}, {"ALIQ_SERV", 11}});
        // Plan B computes nothing, so the 15 (5 % of 300) has to be typed for its total to show.
        digita(dm->CdsBlocoB, 1, {{"VALOR", 300}, {"ALIQ_PAT", 5}, {"DEVIDO_PAT", 15}});
        ASSERT_TRUE(dm->AdicionaParcelamento(acordo("7", "77/2017")));
        // Code 5 is added after code 7, so the pages below can show that printing goes by code and
        // not by order of entry.
        ASSERT_TRUE(dm->AdicionaParcelamento(acordo("5", "55/2017")));
        digita(dm->CdsBlocoC2, 1, {{"PARCELA", 1}, {"VALOR", 250}});
        ASSERT_TRUE(dm->Confirma());
    }
    auto dm = novo();
    const QString pdf = dm->Imprime();
    const ReportDocument& doc = a.previas.back();

    // One page for each plan and one for each agreement: 2 + 2.
    ASSERT_EQ(doc.pageCount(), 4);
    // This title ends in a space, and the comparison needs it.
    EXPECT_EQ(doc.pages[0].texts("tituloSecao"),
              QStringList{"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL (RPPS) - PLANO FINANCEIRO "});
    EXPECT_EQ(doc.pages[1].texts("tituloSecao"),
              QStringList{"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL (RPPS) - PLANO PREVIDENCIÁRIO"});
    EXPECT_EQ(doc.pages[0].texts("LReferencia"), QStringList{"Referência : 2017"});
    EXPECT_EQ(doc.pages[0].texts("mes").size(), 12);
    EXPECT_EQ(doc.pages[0].texts("total_VALOR"), QStringList{"3.000,00"});
    EXPECT_EQ(doc.pages[0].texts("total_DEVIDO_PAT"), QStringList{"330,00"});
    EXPECT_EQ(doc.pages[0].texts("total_RECEBER_SERV"), QStringList{"330,00"});
    // No total under the rates.
    EXPECT_TRUE(doc.pages[0].texts("total_ALIQ_PAT").isEmpty());
    EXPECT_EQ(doc.pages[1].texts("total_DEVIDO_PAT"), QStringList{"15,00"});
    EXPECT_EQ(doc.pages[1].texts("nomeAUTORIDADE"), QStringList{"ANA PREFEITA"});
    // Agreements in code order, each on its page over its own twelve months.
    EXPECT_EQ(doc.pages[2].texts("termo"), QStringList{"55/2017"});
    EXPECT_EQ(doc.pages[3].texts("termo"), QStringList{"77/2017"});
    EXPECT_EQ(doc.pages[2].texts("competencia").size(), 12);
    EXPECT_EQ(doc.pages[3].texts("competencia").size(), 12);
    // The payment typed under agreement 5, the current one after its adding.
    EXPECT_EQ(doc.pages[2].texts("valorParcela").value(0), "250,00");
    // A payment without an amount prints as 0,00, not as a blank.
    EXPECT_EQ(doc.pages[3].texts("valorParcela").value(0), "0,00");
    EXPECT_EQ(doc.pages[3].texts("totalConfessado"), QStringList{"12.000,50"});
    EXPECT_TRUE(test::laysOutCleanly(doc));
    // The screen's filter is back after the print.
    EXPECT_TRUE(dm->CdsBlocoC2.filtered());

    // The checks so far read the preview. These read the text back from the PDF written to disk,
    // where the accented letters and the º have to come through too.
    const QString texto = test::textoPdf(pdf);
    EXPECT_TRUE(pdf.endsWith("VRXQZ_ANX03_03.PDF")) << pdf.toStdString();
    EXPECT_TRUE(texto.contains("RELAÇÃO DE PARCELAMENTOS EFETUADOS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RELAÇÃO DOS VALORES DEVIDOS E RECOLHIDOS AOS REGIMES PRÓPRIOS DE PREVIDÊNCIA SOCIAL"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("Nº Termo:")) << texto.toStdString();
}

TEST_F(AnexoIII, WithoutAgreementsTheThirdSectionPrintsEmpty) {
    auto dm = novo();
    dm->Imprime();
    const ReportDocument& doc = a.previas.back();
    // The agreements' section keeps its page and title even with nothing to list.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[2].texts("tituloSecao"), QStringList{"RELAÇÃO DE PARCELAMENTOS EFETUADOS"});
    EXPECT_TRUE(doc.pages[2].texts("termo").isEmpty());
    EXPECT_TRUE(test::laysOutCleanly(doc));
}

// The screen: grids open only in edit mode; "Cancelar" brings back what
// is stored, and "Imprimir" prints the stored state.
TEST_F(AnexoIII, TheScreenCancelsToTheStoredState) {
    TFrmAnexoIII tela(a.contexto, LinhasAnexos()[2].portal);
    // The window is never shown here: FormShow and the click handlers are called directly, so
    // neither focus nor visibility plays a part.
    tela.FormShow();
    EXPECT_FALSE(tela.gridA->isEnabled());
    EXPECT_FALSE(tela.BtnConfirmar->isEnabled());
    tela.BtnAlterarClick();
    EXPECT_TRUE(tela.gridA->isEnabled());
    EXPECT_EQ(tela.BtnFechar->text(), "Cancelar");
    DataSetModel* modelo = tela.gridA->dataSetModel();
    // Column 1 is VALOR. The text reaches the dataset at once, before any Confirmar, which is why
    // cancelling has something to undo.
    ASSERT_TRUE(modelo->setData(modelo->index(0, 1), "1000"));
    EXPECT_EQ(tela.dados().CdsBlocoA.fieldByName("VALOR").asDecimal(), Decimal::parse("1000"));
    // In edit mode this button cancels instead of closing: the stored months come back and the
    // grids are disabled again.
    tela.BtnFecharClick();
    EXPECT_EQ(tela.BtnFechar->text(), "Fechar");
    EXPECT_FALSE(tela.gridA->isEnabled());
    tela.dados().CdsBlocoA.first();
    EXPECT_TRUE(tela.dados().CdsBlocoA.fieldByName("VALOR").isNull());

    tela.BtnAlterarClick();
    tela.EdID->setText("9");
    tela.BtnAdicionaClick();
    // A successful adding resets the code field to 0, a code that AdicionaParcelamento refuses.
    EXPECT_EQ(tela.EdID->text(), "0");
    // Typed after the adding and not confirmed. The print then shows agreement 9 but 0,00 for this
    // month.
    ASSERT_TRUE(modelo->setData(modelo->index(0, 1), "1000"));
    tela.BtnImprimirClick();
    EXPECT_EQ(a.previas.back().pages[0].texts("valor").value(0), "0,00");
    EXPECT_EQ(a.previas.back().pages[2].texts("termo").size(), 1);
}

// Amounts in the grids read as printed, to the right; letters typed into
// one are refused with a word and leave the value as it was.
TEST_F(AnexoIII, GridAmountsAreFormattedAndLettersAreRefused) {
    TFrmAnexoIII tela(a.contexto, LinhasAnexos()[2].portal);
    tela.FormShow();
    tela.BtnAlterarClick();
    DataSetModel* modelo = tela.gridA->dataSetModel();
    struct Caso {
        QVariant digitado;
        bool aceito;
        QString mostrado;
    };
    // The cases build on each other: both refusals have to leave the -12,50 accepted just before
    // them.
    const Caso casos[] = {{"415920,1", true, "415.920,10"},
                          {"0", true, "0,00"},
                          {"-12,5", true, "-12,50"},
                          {"abc", false, "-12,50"},
                          {"12a", false, "-12,50"}};
    for (const Caso& caso : casos) {
        a.ui.clear();
        EXPECT_EQ(modelo->setData(modelo->index(0, 1), caso.digitado), caso.aceito)
            << caso.digitado.toString().toStdString();
        EXPECT_EQ(modelo->data(modelo->index(0, 1)).toString(), caso.mostrado)
            << caso.digitado.toString().toStdString();
        EXPECT_EQ(a.ui.texts(), caso.aceito ? QStringList{} : QStringList{"Valor inválido para este campo!"});
    }
    // Row 1 has no amount in either grid, so the alignment must not depend on a value being there.
    for (DataGrid* g : {tela.gridA, tela.gridB})
        EXPECT_EQ(g->dataSetModel()->data(g->dataSetModel()->index(1, 1), Qt::TextAlignmentRole).toInt(),
                  int(Qt::AlignRight | Qt::AlignVCenter));
}

// The editor of an amount opened empty, and Enter stored NULL; "1.000" was
// stored as 1,00, and "420.000,50", as the grid shows amounts, was refused.
TEST_F(AnexoIII, TheGridsEditorStartsFromTheAmountAndTakesItInBrazilianForm) {
    TFrmAnexoIII tela(a.contexto, LinhasAnexos()[2].portal);
    tela.show();
    tela.FormShow();
    tela.BtnAlterarClick();
    ClientDataSet& meses = tela.dados().CdsBlocoA;
    digita(meses, 1, {{"VALOR", QVariant::fromValue(Decimal::parse("415920.10"))}});
    // Empties the change log, so that a count of 0 after Enter proves that confirming an untouched
    // amount is not an edit.
    meses.mergeChangeLog();

    QLineEdit* editor = abreEditor(tela.gridA, 0, 1);
    ASSERT_NE(editor, nullptr);
    // The editor has the decimal comma but no thousands dots; the cell itself reads 415.920,10.
    EXPECT_EQ(editor->text(), "415920,10");
    confirma(editor);
    EXPECT_EQ(meses.fieldByName("VALOR").asDecimal(), Decimal::parse("415920.10"));
    EXPECT_EQ(meses.changeCount(), 0);

    // A dot only separates thousands: one to three digits before the first dot, exactly three
    // after each, and a single comma for the decimals. So 1234.567 fails on its first group,
    // 1.2345 on its last and 1,000,00 on its second comma.
    confereDigitados(tela.gridA, 1, "VALOR",
                     {{"420.000", "420000.00"},
                      {"420.000,50", "420000.50"},
                      {"1.000", "1000.00"},
                      {"1.234.567,8", "1234567.80"},
                      {"-1.000,05", "-1000.05"},
                      {"415920,1", "415920.10"},
                      {"1.00", nullptr},
                      {"12.34", nullptr},
                      {"1234.567", nullptr},
                      {"1.2345", nullptr},
                      {"1.000.00", nullptr},
                      {"1,000,00", nullptr}});
}

// "0.125" was stored as 125, "22,555" in a rate was kept and printed
// 22,56 beside a due amount computed from 22,555, "1.000,005" was rounded
// without a word: the grids take an amount as they print it or refuse it.
// Over the packets this version writes (exact amounts) and those of
// earlier versions (floating-point ones).
TEST_F(AnexoIII, TypedAmountsAreTakenAsPrintedOrRefusedWithTheFieldsMessage) {
    for (const bool antigo : {false, true}) {
        SCOPED_TRACE(antigo ? "pacote antigo" : "pacote novo");
        // The old packet has to be in the folder before the screen loads its data.
        if (antigo) pacoteAntigoA();
        TFrmAnexoIII tela(a.contexto, LinhasAnexos()[2].portal);
        tela.show();
        tela.FormShow();
        tela.BtnAlterarClick();
        // Two decimals at most are taken, so 22,555 is refused and not rounded to 22,56. "0.125"
        // is refused although three digits follow its dot, as 0 cannot lead a thousands group.
        // 22,555 and 0,125 come twice because the amount to be kept differs: the second time it is
        // 420000 and 22,56.
        confereDigitados(tela.gridA, 2, "ALIQ_PAT",
                         {{"0.125", nullptr},
                          {"0,125", nullptr},
                          {"22,555", nullptr},
                          {"1.000,005", nullptr},
                          {"1.00", nullptr},
                          {"420.000", "420000"},
                          {"22,555", nullptr},
                          {"420.000,50", "420000.50"},
                          {"22,56", "22.56"},
                          {"0,125", nullptr}});
    }
}

// Quadro C's total took no "." at all: "1.000,50" became 100050.
TEST_F(AnexoIII, TheAgreementsTotalIsTypedAsTheGridsTakeAmounts) {
    const struct {
        const char* digitado;
        const char* guardado;  // nullptr: refused, no agreement added
    } casos[] = {
        {"1.000,50", "1000.50"}, {"186.420", "186420"}, {"1.00", nullptr}, {"0.125", nullptr}, {"1.000,5", "1000.5"},
    };
    TFrmAnexoIII tela(a.contexto, LinhasAnexos()[2].portal);
    tela.show();
    tela.FormShow();
    tela.BtnAlterarClick();
    // Advances only after an accepted agreement. A refused one therefore has an unused code, and
    // locate failing on it proves that nothing was added.
    int id = 1;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        a.ui.clear();
        tela.EdID->setText(QString::number(id));
        tela.EdConfessado->clear();
        test::teclas(tela.EdConfessado, caso.digitado);
        tela.BtnAdiciona->click();
        ClientDataSet& acordos = tela.dados().CdsBlocoC;
        // When it succeeds, locate also moves to the agreement, whose total is read next.
        EXPECT_EQ(acordos.locate("ID", id), caso.guardado != nullptr);
        if (caso.guardado) {
            EXPECT_EQ(acordos.fieldByName("TOTAL_CONFESSADO").asDecimal(), Decimal::parse(caso.guardado));
            EXPECT_EQ(a.ui.texts(), QStringList{});
            ++id;
        } else {
            EXPECT_EQ(a.ui.texts(), QStringList{"Valor inválido para este campo!"});
        }
    }
}

// Dates of the agreements' payments open as the grid shows them, and one
// left as it was keeps its value.
TEST_F(AnexoIII, TheGridsDateEditorStartsFromTheDate) {
    TFrmAnexoIII tela(a.contexto, LinhasAnexos()[2].portal);
    tela.show();
    tela.FormShow();
    tela.BtnAlterarClick();
    ASSERT_TRUE(tela.dados().AdicionaParcelamento(acordo("5")));
    ClientDataSet& parcelas = tela.dados().CdsBlocoC2;
    digita(parcelas, 1, {{"DATAVENC", QDate(2017, 3, 15)}});
    // The payments' grid sits on the third page, and abreEditor finds an editor only if it is
    // visible.
    tela.paginas->setCurrentIndex(2);
    // Taken after the edits that prepare the data; Enter on the untouched date must not raise it.
    const int mudancas = parcelas.changeCount();

    // Column 4 is the due date, DATAVENC.
    QLineEdit* editor = abreEditor(tela.gridC2, 0, 4);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "15/03/2017");
    confirma(editor);
    EXPECT_EQ(parcelas.fieldByName("DATAVENC").asDate(), QDate(2017, 3, 15));
    EXPECT_EQ(parcelas.changeCount(), mudancas);
    digitaNoEditor(abreEditor(tela.gridC2, 0, 4), "20/04/2017");
    EXPECT_EQ(parcelas.fieldByName("DATAVENC").asDate(), QDate(2017, 4, 20));
    // Typed without its slashes, as dates are everywhere else.
    digitaNoEditor(abreEditor(tela.gridC2, 0, 4), "15042017");
    EXPECT_EQ(parcelas.fieldByName("DATAVENC").asDate(), QDate(2017, 4, 15));
    // The messages are not cleared in this test, so this covers the untouched date and both typed
    // ones, and the single message expected at the end can only come from the last entry.
    EXPECT_EQ(a.ui.texts(), QStringList{});
    // April has 30 days, so the date is refused and the 15th typed before it stays.
    digitaNoEditor(abreEditor(tela.gridC2, 0, 4), "31042017");
    EXPECT_EQ(parcelas.fieldByName("DATAVENC").asDate(), QDate(2017, 4, 15));
    EXPECT_EQ(a.ui.texts(), QStringList{"Valor inválido para este campo!"});
}

// Esc while the grids were being edited closed the screen and dropped the
// edits without a word.
TEST_F(AnexoIII, EscWhileEditingAsksAndNoKeepsTheEdits) {
    const QString pergunta = "Existem Alterações não Salvas!, Deseja Sair sem Salvar?";
    const struct {
        bool edita;
        // Without a value no answer is queued. The screen then has to stay open, in line with the
        // question's default of No.
        std::optional<MessageAnswer> resposta;
        QStringList perguntas;
        bool fecha;
    } casos[] = {
        {false, {}, {}, true},
        {true, {}, {pergunta}, false},
        {true, MessageAnswer::Yes, {pergunta}, true},
    };
    for (const auto& caso : casos) {
        // Each case has its own screen. The amount typed in an earlier case was never confirmed,
        // so it is not there when this one loads.
        TFrmAnexoIII tela(a.contexto, LinhasAnexos()[2].portal);
        tela.show();
        tela.FormShow();
        if (caso.edita) {
            tela.BtnAlterarClick();
            digitaNoEditor(abreEditor(tela.gridA, 0, 1), "1.000");
        }
        // Cleared after the typing and before the answer is queued, so that only what Esc causes
        // is compared.
        a.ui.clear();
        if (caso.resposta) a.ui.queue(*caso.resposta);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent to the screen itself; the cell's editor was already closed by Enter, so Esc is not
        // taken as cancelling a cell.
        QApplication::sendEvent(&tela, &esc);
        EXPECT_EQ(a.ui.texts(), caso.perguntas);
        if (!a.ui.shown().isEmpty()) {
            EXPECT_EQ(a.ui.shown()[0].defaultAnswer, MessageAnswer::No);
        }
        EXPECT_EQ(tela.isVisible(), !caso.fecha);
        // After No the screen is still in edit mode, and the typed 1.000 is kept as 1000, ready
        // for Confirmar.
        if (!caso.fecha) {
            EXPECT_TRUE(tela.BtnConfirmar->isEnabled());
            EXPECT_EQ(tela.dados().CdsBlocoA.fieldByName("VALOR").asDecimal(), Decimal::parse("1000"));
        }
    }
}
