#include "platform/IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

#include "platform/SaveFile.h"

namespace vrx {

namespace {

const char* const kLineBreak =
    "O valor de %2 na seção [%1] contém uma quebra de linha, que o arquivo de configuração não comporta.";
const char* const kUnencodable =
    "O valor de %2 na seção [%1] contém caracteres que o arquivo de configuração não comporta: %3";

// Which of the two a file holds is told from its bytes alone. When a save
// would leave only bytes that also read as UTF-8 (its one byte that UTF-8
// cannot hold changed away), this comment, whose bytes UTF-8 cannot hold,
// keeps the next read in Windows-1252: no untouched line reads otherwise.
const char* const kWindows1252Mark = "; Codificação: Windows-1252";

bool isSectionLine(const QString& line) { return line.trimmed().startsWith('['); }

QString sectionName(const QString& line) {
    QString t = line.trimmed().mid(1);
    const int close = t.indexOf(']');
    return (close < 0 ? t : t.left(close)).trimmed();
}

// The key of a "key=value" line, or an empty text for other lines.
QString keyOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('[')) return {};
    const int eq = line.indexOf('=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

// Windows also keeps INI files in UTF-16, always with a byte-order mark.
std::optional<QStringConverter::Encoding> utf16Of(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE")) return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF")) return QStringConverter::Utf16BE;
    return std::nullopt;
}

[[noreturn]] void refuse(const char* text, const QString& section, const QString& key) {
    throw std::runtime_error(QString(text).arg(section, key).toStdString());
}

[[noreturn]] void refuse(const char* text, const QString& section, const QString& key, const QString& detail) {
    throw std::runtime_error(QString(text).arg(section, key, detail).toStdString());
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return;
    exists_ = true;
    QByteArray bytes = file.readAll();
    QString text;
    utf16_ = utf16Of(bytes);
    if (utf16_) {
        text = QStringDecoder(*utf16_).decode(bytes);  // drops the byte-order mark
        encoding_ = TextEncoding::Utf8;                // holds every character, as UTF-16 does
    } else {
        encoding_ = detectEncoding(bytes);
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            bom_ = true;
            bytes.remove(0, 3);
        }
        text = decodeText(bytes, encoding_);
    }
    if (!text.contains("\r\n") && text.contains('\n')) lineEnd_ = "\n";
    text.replace("\r\n", "\n");
    lines_ = text.split('\n');
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

int IniFile::findSection(const QString& section) const {
    for (int i = 0; i < lines_.size(); ++i)
        if (isSectionLine(lines_[i]) && sectionName(lines_[i]).compare(section, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int IniFile::findKey(int sectionLine, const QString& key) const {
    for (int i = sectionLine + 1; i < lines_.size() && !isSectionLine(lines_[i]); ++i)
        if (keyOf(lines_[i]).compare(key, Qt::CaseInsensitive) == 0 && !keyOf(lines_[i]).isEmpty()) return i;
    return -1;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const int s = findSection(section);
    const int k = s < 0 ? -1 : findKey(s, key);
    if (k < 0) return defaultValue;
    QString value = lines_[k].mid(lines_[k].indexOf('=') + 1);
    if (value.endsWith('\r')) value.chop(1);
    return value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int v = readString(section, key).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const QString& line : lines_)
        if (isSectionLine(line)) out << sectionName(line);
    return out;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // A line break would start new keys or sections of its own.
    if (value.contains('\n') || value.contains('\r')) refuse(kLineBreak, section, key);
    const QString lost = unencodable(section + key + value, encoding_);
    if (!lost.isEmpty()) refuse(kUnencodable, section, key, lost);
    int s = findSection(section);
    if (s < 0) {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_ << QString();
        lines_ << "[" + section + "]";
        s = lines_.size() - 1;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        lines_[k] = lines_[k].left(lines_[k].indexOf('=') + 1) + value;
        return;
    }
    // A new key goes after the section's last key, before blank lines.
    int at = s + 1;
    for (int i = s + 1; i < lines_.size() && !isSectionLine(lines_[i]); ++i)
        if (!lines_[i].trimmed().isEmpty()) at = i + 1;
    lines_.insert(at, key + "=" + value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::save() const {
    QByteArray bytes;
    if (utf16_) {
        bytes = QStringEncoder(*utf16_, QStringEncoder::Flag::WriteBom).encode(lines_.join(lineEnd_) + lineEnd_);
    } else {
        if (bom_) bytes = "\xEF\xBB\xBF";
        for (const QString& line : lines_) bytes += encodeText(line + lineEnd_, encoding_);
        if (encoding_ == TextEncoding::Windows1252 && detectEncoding(bytes) != encoding_)
            bytes.prepend(encodeText(kWindows1252Mark + lineEnd_, encoding_));
    }
    SaveFile file(path_);
    if (!file.save(bytes)) throw std::runtime_error(file.errorMessage().toStdString());
}

}  // namespace vrx
