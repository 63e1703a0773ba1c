#include "platform/report/ReportPdf.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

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

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw std::runtime_error(
        QString("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

// The PDF with its document information set, appended as an incremental
// update: the PDF writer has no author of its own.
QByteArray withPdfInfo(const QByteArray& pdf, const PdfInfo& info) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype trailer = pdf.lastIndexOf("trailer", startxref);
    if (startxref < 0 || trailer < 0) throw std::runtime_error("PDF sem tabela de referências");
    const QByteArray trailerText = pdf.mid(trailer, startxref - trailer);
    const QByteArray prev = capture(pdf.mid(startxref), R"(startxref\s+(\d+))");
    const QByteArray size = capture(trailerText, R"(/Size\s+(\d+))");
    const QByteArray root = capture(trailerText, R"(/Root\s+(\d+\s+\d+\s+R))");
    if (prev.isEmpty() || size.isEmpty() || root.isEmpty()) throw std::runtime_error("PDF com trailer ilegível");

    QByteArray out = pdf;
    if (!out.endsWith('\n')) out += '\n';
    QByteArray dictionary = "<<\n/Title " + pdfText(info.title) + "\n/Author " + pdfText(info.author) + "\n";
    const QByteArray oldInfo = capture(trailerText, R"(/Info\s+(\d+)\s+\d+\s+R)");
    if (!oldInfo.isEmpty()) {  // keep what the writer said of itself
        const qsizetype at = pdf.indexOf("\n" + oldInfo + " 0 obj");
        const QByteArray old = at < 0 ? QByteArray() : pdf.mid(at, pdf.indexOf("endobj", at) - at);
        for (const char* key : {"/Producer", "/Creator", "/CreationDate"}) {
            const QByteArray value = capture(old, QString(key) + R"(\s*(\([^)]*\)|<[^>]*>))");
            if (!value.isEmpty()) dictionary += QByteArray(key) + " " + value + "\n";
        }
    }
    dictionary += ">>";
    const QByteArray object = size + " 0 obj\n" + dictionary + "\nendobj\n";
    const qsizetype objectAt = out.size();
    out += object;
    const qsizetype xrefAt = out.size();
    out += "xref\n" + size + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(size.toInt() + 1) + "\n/Root " + root + "\n/Info " + size +
           " 0 R\n/Prev " + prev + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fail(path, file.errorString());
    file.write(withPdfInfo(buffer.data(), info));
    if (!file.commit()) fail(path, file.errorString());
}

}  // namespace vrx
