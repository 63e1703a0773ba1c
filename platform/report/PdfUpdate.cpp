/*
 * Reads a PDF's last cross-reference table into object offsets and appends changed objects behind
 * the untouched bytes. The constructor finds the table and the trailer or throws, so the other
 * methods rely on both. replace() only records a text: object() still returns the original, and
 * result() starts from the original bytes at each call.
 */
#include "platform/report/PdfUpdate.h"

#include <QRegularExpression>
#include <stdexcept>

namespace vrx {

namespace {

QByteArray capture(const QByteArray& text, const QString& pattern) {
    return QRegularExpression(pattern).match(QString::fromLatin1(text)).captured(1).toLatin1();
}

[[noreturn]] void unreadable(const char* what) { throw std::runtime_error(std::string("PDF ilegível: ") + what); }

}  // namespace

PdfUpdate::PdfUpdate(QByteArray pdf) : pdf_(std::move(pdf)) {
    // A file that was updated before has several startxref marks; the last one is in force.
    const qsizetype at = pdf_.lastIndexOf("startxref");
    bool ok = false;
    if (at >= 0) startxref_ = capture(pdf_.mid(at), R"(startxref\s+(\d+))").toLongLong(&ok);
    if (!ok || !pdf_.mid(startxref_).startsWith("xref")) unreadable("sem tabela de referências");
    const qsizetype trailer = pdf_.indexOf("trailer", startxref_);
    if (trailer < 0) unreadable("sem trailer");
    trailer_ = pdf_.mid(trailer, at - trailer);
    size_ = trailerEntry("/Size").toInt();
    // Subsections "first count", then 20-byte entries "offset generation n|f".
    static const QRegularExpression subsection(R"(\s*(\d+) (\d+)[ \r]*\n)");
    // Latin-1 keeps one character per byte, so the steps of 20 below hold.
    const QString table = QString::fromLatin1(pdf_.mid(startxref_ + 4, trailer - startxref_ - 4));
    for (qsizetype pos = 0; pos < table.size();) {
        const auto m = subsection.match(table, pos, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) break;
        const int first = m.captured(1).toInt();
        const int count = m.captured(2).toInt();
        pos = m.capturedEnd();
        // Ten digits, a blank, five digits and a blank put the n or f at index 17; free entries
        // are not kept.
        for (int i = 0; i < count; ++i, pos += 20)
            if (table.mid(pos + 17, 1) == "n") offsets_[first + i] = table.mid(pos, 10).toLongLong();
    }
    if (size_ <= 0 || offsets_.empty()) unreadable("tabela de referências vazia");
}

QByteArray PdfUpdate::object(int number) const {
    const auto it = offsets_.find(number);
    if (it == offsets_.end()) return {};
    const qsizetype begin = pdf_.indexOf("obj", it->second) + 3;
    const qsizetype end = pdf_.indexOf("endobj", begin);
    const QByteArray text = pdf_.mid(begin, end < 0 ? -1 : end - begin);
    const qsizetype stream = text.indexOf("stream");
    return stream < 0 ? text : text.left(stream);
}

// Finds whole numbers and references only, such as "14" for /Size or "2 0 R" for /Root.
QByteArray PdfUpdate::trailerEntry(const QByteArray& key) const {
    return capture(trailer_, QRegularExpression::escape(QString::fromLatin1(key)) + R"(\s+(\d+(?:\s+\d+\s+R)?))");
}

// The number must be below size(), since result() repeats the old /Size.
void PdfUpdate::replace(int number, const QByteArray& text) { changed_[number] = text; }

QByteArray PdfUpdate::result() const {
    if (changed_.empty()) return pdf_;
    QByteArray out = pdf_;
    if (!out.endsWith('\n')) out += '\n';
    QByteArray xref = "xref\n";
    for (const auto& [number, text] : changed_) {
        // The offset is taken before the object is appended, so it points at the object's first
        // byte.
        xref += QByteArray::number(number) + " 1\n" + QByteArray::number(out.size()).rightJustified(10, '0') +
                " 00000 n \n";
        out += QByteArray::number(number) + " 0 obj\n" + text + "\nendobj\n";
    }
    const qsizetype xrefAt = out.size();
    out += xref + "trailer\n<<\n/Size " + QByteArray::number(size_) + "\n/Root " + trailerEntry("/Root");
    const QByteArray info = trailerEntry("/Info");
    if (!info.isEmpty()) out += "\n/Info " + info;
    // /Prev leads readers to the old table for the objects that were not replaced.
    out += "\n/Prev " + QByteArray::number(startxref_) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

}  // namespace vrx
