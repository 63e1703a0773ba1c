#include "platform/report/ReportPdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRegularExpression>
#include <stdexcept>

#include "platform/SaveFile.h"
#include "platform/report/PdfUpdate.h"
#include "platform/report/ReportPainter.h"

namespace vrx {

namespace {

// A PDF text string: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray pdfText(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

QByteArray capture(const QByteArray& text, const QString& pattern) {
    return QRegularExpression(pattern).match(QString::fromLatin1(text)).captured(1).toLatin1();
}

// The document information: the PDF writer has no author of its own. The
// creator is this program, as it calls itself; the producer and the date
// stay the writer's.
void setPdfInfo(PdfUpdate& pdf, const PdfInfo& info) {
    const int number = capture(pdf.trailerEntry("/Info"), R"((\d+))").toInt();
    if (number <= 0) throw std::runtime_error("PDF sem informações do documento");
    const QByteArray old = pdf.object(number);
    QByteArray dictionary = "<<\n/Title " + pdfText(info.title) + "\n/Author " + pdfText(info.author) + "\n/Creator " +
                            pdfText(QGuiApplication::applicationDisplayName()) + "\n";
    for (const char* key : {"/Producer", "/CreationDate"}) {
        const QByteArray value = capture(old, QString(key) + R"(\s*(\([^)]*\)|<[^>]*>))");
        if (!value.isEmpty()) dictionary += QByteArray(key) + " " + value + "\n";
    }
    pdf.replace(number, dictionary + ">>");
}

// The subset tag ("ABCDEF+") of the font an object describes, as its font
// descriptor names it; a composite font's is its descendant's.
QByteArray subsetTag(const PdfUpdate& pdf, const QByteArray& font, int depth = 0) {
    const QByteArray tag = capture(font, R"(/FontName\s*/([A-Z]{6}\+))");
    if (!tag.isEmpty() || depth > 2) return tag;
    const QByteArray next = capture(font, R"((?:/FontDescriptor|/DescendantFonts\s*\[)\s*(\d+)\s+\d+\s+R)");
    return next.isEmpty() ? QByteArray() : subsetTag(pdf, pdf.object(next.toInt()), depth + 1);
}

// The writer tags only the font descriptors' names; readers look for the
// tag in the fonts' names, which must agree with them.
void tagSubsetFonts(PdfUpdate& pdf) {
    static const QRegularExpression baseFont(R"(/BaseFont\s*/([^+\s/<>\[\]()]+)(?=[\s/>]))");
    for (int n = 1; n < pdf.size(); ++n) {
        const QByteArray font = pdf.object(n);
        if (!baseFont.match(QString::fromLatin1(font)).hasMatch()) continue;
        const QByteArray tag = subsetTag(pdf, font);
        if (tag.isEmpty()) continue;
        QString text = QString::fromLatin1(font);
        text.replace(baseFont, "/BaseFont /" + QString::fromLatin1(tag) + "\\1");
        pdf.replace(n, text.toLatin1().trimmed());
    }
}

}  // namespace

void writeReportPdf(const ReportDocument& document, const QString& path, const PdfInfo& info) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setTitle(info.title);
        ReportPainter::paintDocument(document, writer);
    }
    PdfUpdate pdf(buffer.data());
    setPdfInfo(pdf, info);
    tagSubsetFonts(pdf);
    SaveFile file(path);
    if (!file.save(pdf.result())) throw std::runtime_error(file.errorMessage().toStdString());
}

}  // namespace vrx
