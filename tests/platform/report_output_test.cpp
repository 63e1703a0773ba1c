/*
 * Builds small reports from rows held in memory, sends them through the PDF writer, a PDF printer
 * and the preview painter, and checks what comes out. The PDF tests read the file back with the
 * poppler command-line tools, so they judge the text, fonts and line widths a reader would find
 * rather than the program's own data. Image tests look at the painted pixels instead. The
 * ReportOutput tests are skipped without pdftotext, while the preview navigation test stands
 * outside that fixture and runs regardless.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/Decimal.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ReportLayoutCheck.h"

using namespace vrx;

namespace {

// Rows the test may change after a report has read them.
class ListSource : public ReportDataSource {
public:
    QVector<QVariantMap> rows;
    int rowCount() const override { return rows.size(); }
    void moveTo(int row) override { row_ = row; }
    // A field the row lacks gives an invalid QVariant, but the row itself must exist. Since row_
    // starts at 0, calling this on an empty list is out of range even before any moveTo.
    QVariant value(const QString& field) const override { return rows.at(row_).value(field); }

private:
    int row_ = 0;
};

// Wraps the amount as a Decimal, so the cents in the expected totals never pass through binary
// floating point.
QVariant dec(const char* text) { return QVariant::fromValue(Decimal::parse(text)); }

// An annex-like report of `count` movements, 40 to a page.
ReportDefinition sampleReport(ListSource& source, int count) {
    // Row 0 is the only positive amount, so any count above 1 uses both halves of the
    // "#,0.00;-#,0.00" format. The numbering in the text starts at 1, so row 0 reads "Depósito nº
    // 1".
    for (int i = 0; i < count; ++i)
        source.rows << QVariantMap{{"HISTORICO", QString("Depósito nº %1 - São João do Açaí").arg(i + 1)},
                                   {"VALOR", i == 0 ? dec("1234.56") : dec("-98765.43")}};
    ReportSection s;
    // Only the address is stored, so the caller's source must outlive whatever still reads rows
    // through this definition.
    s.body.source = &source;
    s.pageHeader.height = 30;
    // Rectangles are x, y, width and height in millimetres, measured within the band. The box runs
    // from 16 to 28, inside the header's height of 30.
    s.pageHeader.add(ReportElement::label("anexo", {0, 0, 40, 6}, "ANEXO I").withFont({12, true}))
        .add(ReportElement::parameter("titulo", {0, 8, 150, 6}, "lblTitulo").withFont({11, true}))
        .add(ReportElement::pageNumber("pagina", {140, 0, 55, 6}, "Página {n} de {m}").align(Qt::AlignRight))
        .add(ReportElement::box("moldura", {0, 16, 195, 12}))
        .add(ReportElement::label("colunas", {2, 18, 100, 5}, "DESCRIÇÃO"))
        .add(ReportElement::label("colunaValor", {150, 18, 43, 5}, "Valor").align(Qt::AlignRight));
    s.body.detail.height = 6;
    // The amount column, its heading and the total share x = 150 and width 43, so all three end at
    // 193 when aligned right. Change them together or the figures stop lining up.
    s.body.detail.add(ReportElement::field("historico", {2, 0, 140, 5}, "HISTORICO"))
        .add(ReportElement::field("valor", {150, 0, 43, 5}, "VALOR", "#,0.00;-#,0.00").align(Qt::AlignRight))
        .add(ReportElement::lineElement("linha", QLineF(0, 5.5, 195, 5.5)));
    s.summary.height = 20;
    s.summary.add(ReportElement::label("totalRotulo", {2, 2, 40, 5}, "TOTAL"))
        .add(ReportElement::sum("total", {150, 2, 43, 5}, "VALOR", "#,0.00;-#,0.00").align(Qt::AlignRight));
    ReportDefinition def;
    def.page.paper = QPageSize::Letter;
    def.sections = {s};
    return def;
}

// Standard output of a poppler tool; empty when it is not installed.
QString run(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return {};
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The GUI application must exist before a test touches fonts or painting, so SetUp creates it
// first. A skip in SetUp keeps the test body from running. GoogleTest builds a new fixture for
// each test, so files of the same name in dir_ never meet between tests.
class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override {
        vrx::test::guiApplication();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    }
    QTemporaryDir dir_;
};

}  // namespace

// Both outputs are held to the same literal strings, so a fault shared by the two paths still
// shows. With 45 rows at 40 to a page there are two pages, which the page counter must know in
// advance to print "de 2".
TEST_F(ReportOutput, PdfWriterAndPrinterPrintTheSameTextWithAccentsAndAmounts) {
    ListSource source;
    Report report(sampleReport(source, 45));
    report.setParameter("lblTitulo", "CONCILIAÇÃO BANCÁRIA");
    const QString written = dir_.filePath("anexo.pdf");
    const QString printed = dir_.filePath("impresso.pdf");
    report.writePdf(written, {"Anexo I - Conciliação", "Contabilidade Municipal"});
    // HighResolution gives the printer a different device resolution from the screen, so the
    // layout has to scale to it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    report.print(printer);

    for (const QString& file : {written, printed}) {
        const QString text = run("pdftotext", {"-layout", file, "-"});
        EXPECT_TRUE(text.contains("CONCILIAÇÃO BANCÁRIA")) << file.toStdString();
        EXPECT_TRUE(text.contains("Depósito nº 1 - São João do Açaí"));
        EXPECT_TRUE(text.contains("1.234,56"));
        EXPECT_TRUE(text.contains("-98.765,43"));
        EXPECT_TRUE(text.contains("Página 2 de 2"));
        EXPECT_TRUE(text.contains("-4.344.444,36"));  // 1234.56 - 44 x 98765.43
    }
}

// Three rows fit on one page, hence the page count of 1. The accents in title and author check
// that the document properties survive encoding, not just the page text.
TEST_F(ReportOutput, PdfCarriesTitleAuthorAndTheEmbeddedReportFont) {
    ListSource source;
    Report report(sampleReport(source, 3));
    const QString file = dir_.filePath("anexo.pdf");
    report.writePdf(file, {"Anexo I - Conciliação Bancária", "Secretaria de Finanças"});

    const QString info = run("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Anexo I - Conciliação Bancária"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Secretaria de Finanças"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1")));
    const QString fonts = run("pdffonts", {file});
    EXPECT_TRUE(fonts.contains(QRegularExpression("DejaVuSans\\S*\\s+(CID )?TrueType.*\\byes\\b")))
        << fonts.toStdString();
}

// Readers tell an embedded subset by the tag before its name; the creator
// is the program that made the file.
TEST_F(ReportOutput, PdfNamesItsCreatorAndTagsEveryFontSubset) {
    ListSource source;
    Report report(sampleReport(source, 3));  // regular and bold
    const QString file = dir_.filePath("anexo.pdf");
    report.writePdf(file, {"Anexo I", "Secretaria de Finanças"});

    const QString info = run("pdfinfo", {file});
    // The display name is escaped because it may hold characters special to a regular expression.
    // The closing newline makes the whole value match, so a longer name with this one as its
    // beginning fails.
    EXPECT_TRUE(info.contains(QRegularExpression(
        "Creator:\\s+" + QRegularExpression::escape(QGuiApplication::applicationDisplayName()) + "\\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+\\S")));
    // The first two lines of pdffonts output are the column headings and a row of dashes; what
    // follows is one line per font.
    const QStringList fonts = run("pdffonts", {file}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fonts.size(), 2);
    // The three "yes" columns are embedded, subset and Unicode map. The last one is what lets a
    // reader copy or search the text.
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression(R"(^[A-Z]{6}\+DejaVuSans\S*\s.*\byes\s+yes\s+yes\b)")))
            << font.toStdString();
}

// The first call to document() fixes the layout, and writePdf must reuse it. Reading the source
// again would print the altered row, so the user would get a PDF that differs from what was on
// screen.
TEST_F(ReportOutput, PdfAfterThePreviewIsThePreviewedDocument) {
    ListSource source;
    Report report(sampleReport(source, 2));
    report.document();  // what the preview shows
    source.rows[0]["HISTORICO"] = "alterado depois";
    const QString file = dir_.filePath("anexo.pdf");
    report.writePdf(file, {});
    const QString text = run("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(text.contains("Depósito nº 1"));
    EXPECT_FALSE(text.contains("alterado depois"));
}

// Neither level of the path exists. The message is compared in full because the user sees it, and
// an exception not derived from std::runtime_error would escape the catch and fail the test.
TEST_F(ReportOutput, UnwritableFolderIsAClearErrorAndLeavesNoFile) {
    ListSource source;
    Report report(sampleReport(source, 1));
    const QString file = dir_.filePath("nao/existe/anexo.pdf");
    try {
        report.writePdf(file, {});
        FAIL() << "a missing folder must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Não foi possível gravar o arquivo \"" + file + "\": a pasta não existe.");
    }
    EXPECT_FALSE(QFile::exists(file));
}

// Renders page 1 both ways: through the PDF (what the court receives) and
// as the preview paints it. Set VRX_REPORT_SAMPLE to a folder to keep them.
TEST_F(ReportOutput, PageRendersToAnImage) {
    ListSource source;
    Report report(sampleReport(source, 45));
    report.setParameter("lblTitulo", "CONCILIAÇÃO BANCÁRIA");
    const QString keep = qEnvironmentVariable("VRX_REPORT_SAMPLE");
    const QString folder = keep.isEmpty() ? dir_.path() : keep;
    const QString pdf = QDir(folder).filePath("report-sample.pdf");
    report.writePdf(pdf, {});
    // With -singlefile the tool adds only ".png" to the given name and no page number, which is
    // the name loaded next. If the tool wrote nothing, the image is null and the first assertion
    // in the loop stops the test.
    run("pdftoppm",
        {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, QDir(folder).filePath("report-sample")});
    const QImage fromPdf(QDir(folder).filePath("report-sample.png"));
    const QImage preview = ReportPainter::pageImage(report.document(), 0, 60);

    for (const QImage& image : {fromPdf, preview}) {
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(image.width(), 8.5 * 60, 2);  // letter, portrait
        int dark = 0;
        // Samples every second pixel in both directions. At 60 dpi a letter page is about 510 by
        // 660 pixels, so some 84,000 are looked at; more than 200 dark ones rule out a blank page
        // without fixing its exact look.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 200);
    }
}

namespace {

// One text wrapped over the whole width between the margins.
ReportDefinition wrappedText(ListSource& source, const QString& text) {
    source.rows << QVariantMap{{"TEXTO", text}};
    ReportSection s;
    s.body.source = &source;
    s.body.detail.height = 5;
    // The section has no header or summary, so the wrapped text is the first item on the page,
    // which the width test relies on.
    s.body.detail.add(ReportElement::field("texto", {0, 0, 190, 5}, "TEXTO").wrap());
    ReportDefinition def;
    def.sections = {s};
    return def;
}

const QString kParagrafo =
    "Os lançamentos de encerramento do exercício financeiro foram conferidos com os saldos das fichas de "
    "despesa e de receita, e as diferenças apontadas pelo verificador constam do relatório anexo, assinado "
    "pelo contador e pelo responsável pelo controle interno do município, que arquivou as cópias.";

// Where the ink of each line of a page image ends, in mm from the paper's
// left edge, looked for in the middle of the rows the layout gave the line.
QList<qreal> inkRightEdges(const QImage& image, qreal dpi, const ReportItem& item) {
    QList<qreal> edges;
    const qreal pixelsPerMm = dpi / 25.4;
    for (int i = 0; i < item.lines.size(); ++i) {
        // Takes only the middle 70% of the line's height, so that strokes reaching over from the
        // line above or below are not counted as this line's ink.
        const int top = qRound((item.rect.top() + (i + 0.15) * item.lineHeight) * pixelsPerMm);
        const int bottom = qRound((item.rect.top() + (i + 0.85) * item.lineHeight) * pixelsPerMm);
        int right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = image.width() - 1; x > right; --x)
                if (qGray(image.pixel(x, y)) < 160) right = x;
        // Adding 1 turns the pixel's index into its right side: at 96 dpi, a last dark pixel of
        // 755 gives 756 / 3.78 = 200 mm.
        edges << (right + 1) / pixelsPerMm;
    }
    return edges;
}

}  // namespace

// The screen at any zoom, and the PDF, show the lines as wide as the
// layout measured them: nothing runs past the margin on screen only.
TEST_F(ReportOutput, PreviewAndPdfPrintLinesAsWideAsTheLayoutMeasuredThem) {
    ListSource source;
    Report report(wrappedText(source, kParagrafo));
    const ReportDocument& doc = report.document();
    const ReportItem& item = doc.pages[0].items.at(0);
    // A single line would prove nothing about where the text breaks, so the paragraph has to wrap.
    ASSERT_GT(item.lines.size(), 1);
    QList<qreal> laidOut;
    for (const QRectF& line : test::inkOf(item)) laidOut << line.right();
    EXPECT_TRUE(test::laysOutCleanly(doc));

    for (const qreal dpi : {72.0, 96.0, 120.0, 192.0}) {
        const QList<qreal> shown = inkRightEdges(ReportPainter::pageImage(doc, 0, dpi), dpi, item);
        // The dark pixels are expected 0.2 mm short of the measured edge, within 0.5 mm either
        // way: a line laid out to 200 mm may end from 199.3 to 200.3.
        for (int i = 0; i < laidOut.size(); ++i)
            EXPECT_NEAR(shown[i], laidOut[i] - 0.2, 0.5) << "line " << i << " at " << dpi << " dpi";
    }

    const QString pdf = dir_.filePath("texto.pdf");
    report.writePdf(pdf, {});
    const QString boxes = run("pdftotext", {"-bbox-layout", pdf, "-"});
    QList<qreal> printed;
    // The raw string needs the "re" delimiter because the pattern itself contains a parenthesis
    // followed by a quote. Coordinates are in points, 72 to the inch, so the capture is multiplied
    // by 25.4 / 72 to get millimetres.
    static const QRegularExpression line(R"re(<line xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)")re");
    for (auto m = line.globalMatch(boxes); m.hasNext();) printed << m.next().captured(1).toDouble() * 25.4 / 72;
    ASSERT_EQ(printed.size(), laidOut.size()) << boxes.toStdString();
    for (int i = 0; i < laidOut.size(); ++i) EXPECT_NEAR(printed[i], laidOut[i], 0.3) << "line " << i;
}

TEST(ReportPreview, NavigatesWithinThePagesAndZooms) {
    vrx::test::guiApplication();
    ListSource source;
    // At 40 rows to a page, 100 rows give 40, 40 and 20. Moving back from the first page or on
    // from the last must leave the page unchanged.
    Report report(sampleReport(source, 100));  // three pages
    ReportPreviewDialog preview(report.document());
    EXPECT_EQ(preview.currentPage(), 0);
    preview.previousPage();
    EXPECT_EQ(preview.currentPage(), 0);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.firstPage();
    EXPECT_EQ(preview.currentPage(), 0);

    // The size before any zoom is taken as 100%, so 200% must double it; the 2 pixels allow for
    // rounding.
    const QSize normal = preview.shownPageSize();
    preview.setZoomPercent(200);
    EXPECT_NEAR(preview.shownPageSize().width(), 2 * normal.width(), 2);
}
