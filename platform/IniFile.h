#pragma once

#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <optional>

#include "platform/TextCodec.h"

namespace vrx {

// An INI file as Windows programs read and write it: section and key names
// match without regard to case; a value is everything after the first '='
// as stored (backslashes, quotes and blanks untouched). Windows-1252 and
// UTF-8 files (and UTF-16 ones with their byte-order mark) are read; a write keeps the file's encoding, line ends and
// every other line, and replaces the file whole (temporary file, rename).
class IniFile {
public:
    // Reads the file now; a missing file is an empty one.
    explicit IniFile(QString path);

    const QString& path() const { return path_; }
    bool exists() const { return exists_; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;

    // Changes the copy in memory; save() writes it. Throws
    // std::runtime_error, in Portuguese, naming the key, for a value with a
    // line break or with characters the file's encoding cannot hold.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // Throws std::runtime_error with a Portuguese message when the file
    // cannot be written; the file on disk is then as it was.
    void save() const;

private:
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;

    QString path_;
    bool exists_ = false;
    QStringList lines_;
    QString lineEnd_ = "\r\n";
    TextEncoding encoding_ = TextEncoding::Windows1252;
    bool bom_ = false;
    std::optional<QStringConverter::Encoding> utf16_;
};

}  // namespace vrx
