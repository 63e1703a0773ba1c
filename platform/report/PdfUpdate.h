#pragma once

#include <QByteArray>
#include <map>

namespace vrx {

// Changes to a finished PDF, written as an incremental update: the file's
// bytes stay as they are, and the changed objects follow them with a
// cross-reference section of their own. Reads the classic cross-reference
// table the PDF writer produces; throws std::runtime_error otherwise.
class PdfUpdate {
public:
    explicit PdfUpdate(QByteArray pdf);

    // How many object numbers the file uses (its trailer's /Size).
    int size() const { return size_; }
    // An object's text after "obj", up to its stream if it has one; empty
    // when absent.
    QByteArray object(int number) const;
    // A trailer entry's value ("2 0 R"), empty when absent.
    QByteArray trailerEntry(const QByteArray& key) const;

    // A new text for an object, its stream left out.
    void replace(int number, const QByteArray& text);
    // The file with the changes appended.
    QByteArray result() const;

private:
    QByteArray pdf_;
    QByteArray trailer_;
    qsizetype startxref_ = 0;
    int size_ = 0;
    std::map<int, qsizetype> offsets_;
    std::map<int, QByteArray> changed_;
};

}  // namespace vrx
