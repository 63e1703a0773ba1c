/*
 * Checks how report PDFs are stored in the transparency portal's table, TAB_TRANSP_WEB.
 * SalvaPdfPortal is called directly to see which row a publication replaces and how failures are
 * shown; SalvaWeb adds the permission check and the question to the user before storing. The
 * fixture supplies a permitted user, an open switch and a message service that records what is
 * shown and gives queued answers. Tests therefore queue an answer before calling SalvaWeb and
 * inspect the messages and rows afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/PortalTransparencia.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PortalTables.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;

namespace {

const QString kChave = "chave-de-teste";
const QString kUsuario = "7";

class Portal : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApplication();
        // The S stands at position 20, the one that grants the portal, so a test that wants a
        // refusal has to turn the switch off.
        test::addUser(c(), kChave, kUsuario, QString(19, 'N') + "S");
        test::setPortalSwitch(c(), "S");
    }

    Connection& c() { return db_.connection(); }

    // The local QFile closes on return, which flushes the content, so the path given back names a
    // complete file.
    QString pdfFile(const QString& name, const QByteArray& content) {
        const QString path = QDir(db_.folder()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    // Tests pick rows by number, so the order by CODIGO matters.
    SqlResult rows() { return c().query("SELECT * FROM TAB_TRANSP_WEB ORDER BY CODIGO"); }

    // Calls that change only the period or the entity give publications that differ in that one
    // field. The last member stays empty, and the first test expects ITEM to be null for it.
    static PublicacaoPortal anexoI(const QString& periodo = "03 - Março", const QString& entidade = "1") {
        return {"2017",  entidade, "PRESTACAO", "RELPRESTACAO", "ANX1", "VRX-QZ - Anexo 01 - Conciliação Bancária",
                periodo, {}};
    }

    test::AccountingDatabase db_;
    test::ScriptedMessageService ui_;
};

}  // namespace

TEST_F(Portal, RepublishingTheSameAnnexReplacesItsRow) {
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoI(), pdfFile("a.pdf", "%PDF primeiro")));
    PublicacaoPortal outra = anexoI();
    // The title is not part of what identifies a row: with a new one the publication still
    // replaces the first. A different period or entity does add a row, so four saves leave three.
    outra.relatorio = "Título novo";
    ASSERT_TRUE(SalvaPdfPortal(c(), outra, pdfFile("b.pdf", "%PDF segundo")));
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoI("04 - Abril"), pdfFile("c.pdf", "%PDF abril")));
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoI("03 - Março", "2"), pdfFile("d.pdf", "%PDF entidade 2")));

    const SqlResult r = rows();
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.value(0, "PDF").toByteArray(), "%PDF segundo");
    EXPECT_EQ(r.value(0, "RELATORIO").toString(), "Título novo");
    EXPECT_EQ(r.value(0, "PERIODO").toString(), "03 - Março");
    EXPECT_EQ(r.value(0, "ENTIDADE").toInt(), 1);
    EXPECT_TRUE(r.value(0, "ITEM").isNull());
    EXPECT_EQ(r.value(1, "PERIODO").toString(), "04 - Abril");
    EXPECT_EQ(r.value(2, "ENTIDADE").toInt(), 2);
    EXPECT_TRUE(ui_.shown().isEmpty());
}

TEST_F(Portal, RowsWithoutPeriodOrEntityAreFoundAgain) {
    // Stored before without a period: the publication with a period takes it over.
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoI(""), pdfFile("a.pdf", "%PDF sem periodo")));
    // An empty period is stored as null, not as an empty text.
    ASSERT_TRUE(c().query("SELECT PERIODO FROM TAB_TRANSP_WEB").value(0, 0).isNull());
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoI("03 - Março"), pdfFile("b.pdf", "%PDF marco")));
    SqlResult r = rows();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, "PERIODO").toString(), "03 - Março");
    EXPECT_EQ(r.value(0, "PDF").toByteArray(), "%PDF marco");

    // Beside a row without a period, stored first, the period's own row is the one replaced.
    PublicacaoPortal anexoII = anexoI("");
    anexoII.codigoRel = "ANX2";
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoII, pdfFile("c.pdf", "%PDF sem periodo")));
    // Inserted by hand because SalvaPdfPortal would take over the row without a period instead of
    // adding a second one. This sets up both candidates at once.
    c().execute(
        "INSERT INTO TAB_TRANSP_WEB (CODIGO, EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, CODIGOREL, PERIODO)"
        " VALUES (0, 2017, 1, 'PRESTACAO', 'RELPRESTACAO', 'ANX2', '04 - Abril')");
    anexoII.periodo = "04 - Abril";
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoII, pdfFile("d.pdf", "%PDF abril")));
    r = c().query("SELECT PERIODO, PDF FROM TAB_TRANSP_WEB WHERE CODIGOREL = 'ANX2' ORDER BY CODIGO");
    ASSERT_EQ(r.rowCount(), 2);
    // The row without a period must keep its old PDF, which shows that an exact period wins over a
    // null one.
    EXPECT_TRUE(r.value(0, "PERIODO").isNull());
    EXPECT_EQ(r.value(0, "PDF").toByteArray(), "%PDF sem periodo");
    EXPECT_EQ(r.value(1, "PDF").toByteArray(), "%PDF abril");

    // Without an entity, twice: one row.
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoI("05 - Maio", ""), pdfFile("e.pdf", "%PDF 1")));
    // In SQL a comparison with null is never true, so a plain equality on ENTIDADE would miss the
    // first row and insert a second.
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoI("05 - Maio", ""), pdfFile("f.pdf", "%PDF 2")));
    r = c().query("SELECT PDF FROM TAB_TRANSP_WEB WHERE ENTIDADE IS NULL");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, "PDF").toByteArray(), "%PDF 2");
}

TEST_F(Portal, FailuresAreShownAndAnswerFalse) {
    PublicacaoPortal longo = anexoI();
    longo.relatorio = QString(300, 'x');  // longer than the column
    struct Case {
        const char* what;
        PublicacaoPortal publicacao;
        QString arquivo;
        const char* mentions;
    };
    // One failure for each stage: reading the given file, storing the row, and having neither a
    // file nor a report. The last column is a piece of text that ties the message to its cause.
    const Case cases[] = {
        {"missing file", anexoI(), QDir(db_.folder()).filePath("nao_existe.pdf"), "nao_existe.pdf"},
        {"store refused", longo, pdfFile("a.pdf", "%PDF"), "truncation"},
        {"nothing to print", anexoI(), "", "Nenhum relatório"},
    };
    for (const Case& k : cases) {
        // Drops the messages of the case before, so the counts below belong to this case alone.
        ui_.clear();
        EXPECT_FALSE(SalvaPdfPortal(c(), k.publicacao, k.arquivo)) << k.what;
        // A database error is explained by the database-error handler first.
        const bool database = QString(k.what) == "store refused";
        ASSERT_EQ(ui_.shown().size(), database ? 2 : 1) << k.what;
        if (database) {
            EXPECT_TRUE(ui_.shown()[0].text.startsWith("Ocorreram Problemas..."));
        }
        // The portal's own message comes last in every case, after the handler's where there is
        // one.
        const Message& m = ui_.shown().last();
        EXPECT_TRUE(m.title.isEmpty());
        EXPECT_TRUE(m.text.startsWith("O seguinte erro ocorreu:")) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(k.mentions, Qt::CaseInsensitive)) << m.text.toStdString();
    }
    // The refused store must not leave a partial row behind either.
    EXPECT_EQ(rows().rowCount(), 0);
}

// An empty file name together with a report makes SalvaPdfPortal print the report itself. Without
// the report, the same empty name is the "nothing to print" failure above.
TEST_F(Portal, WithoutAFileTheReportIsPrintedToATemporaryPdf) {
    Report report;
    ReportSection s;
    s.title.add(ReportElement::label("t", {0, 0, 50, 5}, "ANEXO I"));
    s.title.height = 5;
    report.definition().sections = {s};
    ASSERT_TRUE(SalvaPdfPortal(c(), anexoI(), "", &report));
    EXPECT_TRUE(rows().value(0, "PDF").toByteArray().startsWith("%PDF"));
}

TEST_F(Portal, SalvaWebAsksOnlyWhenAllowedAndStoresOnYes) {
    const PortalContext contexto{c(), "2017", "1", kUsuario, kChave};
    const QString arquivo = pdfFile("VRXQZ_ANX01_03.PDF", "%PDF anexo");
    struct Case {
        const char* transpWeb;
        MessageAnswer answer;
        bool asked;
        bool stored;
    };
    // The order matters: the table is not emptied between cases, so the one that stores must come
    // last for the earlier ones to find no rows.
    const Case cases[] = {
        {"N", MessageAnswer::Yes, false, false},
        {"S", MessageAnswer::No, true, false},
        {"S", MessageAnswer::Yes, true, true},
    };
    for (const Case& k : cases) {
        test::setPortalSwitch(c(), k.transpWeb);
        ui_.clear();
        // An answer is queued only where a question is expected.
        if (k.asked) ui_.queue(k.answer);
        EXPECT_EQ(SalvaWeb(contexto, "RELPRESTACAO", "ANX1", "VRX-QZ - Anexo 01 - Conciliação Bancária", "03 - Março",
                           arquivo),
                  k.stored);
        ASSERT_EQ(ui_.shown().size(), k.asked ? 1 : 0);
        EXPECT_EQ(rows().rowCount(), k.stored ? 1 : 0);
    }
    // The messages are cleared at the start of each round, so the question of the last case is
    // still there.
    const Message& question = ui_.shown()[0];
    EXPECT_EQ(question.title, "PUBLICAR WEB ?");
    EXPECT_EQ(question.text, "Deseja publicar ou republicar esse relatório no Portal da Transparência?");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    // With No as the default, pressing Enter by habit does not publish.
    EXPECT_EQ(question.defaultAnswer, MessageAnswer::No);

    const SqlResult r = rows();
    EXPECT_EQ(r.value(0, "EXERCICIO").toInt(), 2017);
    EXPECT_EQ(r.value(0, "ENTIDADE").toInt(), 1);
    // SalvaWeb is not given a group, so this value is its own; the year and entity come from the
    // context, as texts that are stored as numbers.
    EXPECT_EQ(r.value(0, "GRUPO").toString(), "PRESTACAO");
    EXPECT_EQ(r.value(0, "SUBGRUPO").toString(), "RELPRESTACAO");
    EXPECT_EQ(r.value(0, "CODIGOREL").toString(), "ANX1");
    EXPECT_EQ(r.value(0, "RELATORIO").toString(), "VRX-QZ - Anexo 01 - Conciliação Bancária");
    EXPECT_EQ(r.value(0, "PDF").toByteArray(), "%PDF anexo");
}

// The file is named but never written. The question is still asked, so the first message is the
// question and the second the error.
TEST_F(Portal, SalvaWebReportsAMissingPdfAfterYes) {
    const PortalContext contexto{c(), "2017", "1", kUsuario, kChave};
    ui_.queue(MessageAnswer::Yes);
    EXPECT_FALSE(SalvaWeb(contexto, "RELPRESTACAO", "ANX1", "Anexo", "03 - Março",
                          QDir(db_.folder()).filePath("VRXQZ_ANX01_03.PDF")));
    ASSERT_EQ(ui_.shown().size(), 2);
    EXPECT_TRUE(ui_.shown()[1].text.startsWith("O seguinte erro ocorreu:"));
    EXPECT_EQ(rows().rowCount(), 0);
}
