#include "platform/TextCodec.h"

#include <QStringDecoder>
#include <array>

namespace vrx {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five unassigned bytes,
// which decode to the C1 control of the same value.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encode1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i)) return static_cast<char>(0x80 + i);
    return '?';
}

bool encodable1252(char16_t c) { return c == '?' || encode1252(c) != '?'; }

QChar decode1252(unsigned char b) {
    return QChar(b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(b));
}

// Every one-character text, made once and then shared: flag columns bring
// one in nearly every row of a large read, and sharing costs no allocation.
const QString& oneCharacter(unsigned char b) {
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> t;
        for (int i = 0; i < 256; ++i) t[i] = QString(decode1252(static_cast<unsigned char>(i)));
        return t;
    }();
    return texts[b];
}

}  // namespace

QString decodeText(QByteArrayView bytes, TextEncoding encoding) {
    if (bytes.size() == 1) {
        const auto b = static_cast<unsigned char>(bytes[0]);
        if (encoding == TextEncoding::Windows1252 || b < 0x80) return oneCharacter(b);
    }
    if (encoding == TextEncoding::Utf8) return QString::fromUtf8(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char ch : bytes) *d++ = decode1252(static_cast<unsigned char>(ch));
    return out;
}

QByteArray encodeText(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) out.append(encode1252(c.unicode()));
    return out;
}

QString unencodable(const QString& text, TextEncoding encoding, QStringView unwritable) {
    QString out;
    if (encoding == TextEncoding::Utf8 && unwritable.isEmpty()) return out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((encoding == TextEncoding::Utf8 || encodable1252(c.unicode())) && !unwritable.contains(c)) continue;
        // A character outside the basic plane counts once, as both halves.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = pair         ? text.mid(i++, 2)
                                  : c.isNull() ? QString(QChar::ReplacementCharacter)
                                               : QString(c);
        if (!out.contains(character)) out += character;
    }
    return out;
}

TextEncoding detectEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return TextEncoding::Utf8;
    bool multiByte = false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            multiByte = true;
            break;
        }
    if (!multiByte) return TextEncoding::Windows1252;
    // Stateless: a sequence cut short at the end ("JOS\xC9") is an error,
    // not a character left for a next chunk that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return utf8.hasError() ? TextEncoding::Windows1252 : TextEncoding::Utf8;
}

}  // namespace vrx
