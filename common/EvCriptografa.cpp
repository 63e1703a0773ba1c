/*
 * Holds one text as plain and as enciphered bytes; the hexadecimal form is derived from the latter
 * on request. Enciphering reverses the bytes and then XORs them with the key, and deciphering
 * undoes the two steps in the opposite order, because the XOR depends on each byte's position. The
 * key must be set before any text, and replacing it empties both arrays.
 */
#include "common/EvCriptografa.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/TextCodec.h"

namespace vrx {

namespace {

QByteArray bytesOf(const QString& text) { return encodeText(text, TextEncoding::Windows1252); }
QString textOf(const QByteArray& bytes) { return decodeText(bytes, TextEncoding::Windows1252); }

QByteArray reversed(QByteArray bytes) {
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

}  // namespace

TEvCriptografa::TEvCriptografa(const QString& key) : key_(key) {}

void TEvCriptografa::setKey(const QString& key) {
    if (key == key_) return;
    key_ = key;
    text_.clear();
    bin_.clear();
}

// Byte n (from 1) is XORed with the key's byte at (n mod length) + 1, plus
// n; applying it twice gives the bytes back.
QByteArray TEvCriptografa::withKey(QByteArray bytes) const {
    const QByteArray key = bytesOf(key_);
    // The modulo below needs a key of at least one byte, so even an empty text is refused without
    // one.
    if (key.isEmpty()) throw std::runtime_error("A chave de criptografia dos usuários não está configurada.");
    for (qsizetype n = 1; n <= bytes.size(); ++n) {
        // With key "AB", n = 1 takes B (0x42 + 1 = 0x43) and n = 2 takes A (0x41 + 2 = 0x43):
        // "ab", reversed to "ba", becomes 0x21 0x22.
        const auto k = static_cast<unsigned char>(key[n % key.size()]);
        bytes[n - 1] = static_cast<char>(static_cast<unsigned char>(bytes[n - 1]) ^ ((k + n) & 0xFF));
    }
    return bytes;
}

QString TEvCriptografa::text() const { return textOf(text_); }

void TEvCriptografa::setText(const QString& text) {
    const QByteArray plain = bytesOf(text);
    // withKey can throw, so text_ is assigned after it and a failure leaves both forms as they
    // were.
    bin_ = withKey(reversed(plain));
    text_ = plain;
}

QString TEvCriptografa::criptoBin() const { return textOf(bin_); }

void TEvCriptografa::setCriptoBin(const QString& criptoBin) {
    const QByteArray bin = bytesOf(criptoBin);
    text_ = reversed(withKey(bin));
    bin_ = bin;
}

QString TEvCriptografa::criptoHex() const { return QString::fromLatin1(bin_.toHex().toUpper()); }

void TEvCriptografa::setCriptoHex(const QString& criptoHex) {
    const QByteArray hex = criptoHex.toLatin1();
    const bool wellFormed = hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
                                return std::isxdigit(static_cast<unsigned char>(c));
                            });
    // fromHex skips characters that are not hexadecimal digits, so without this check a malformed
    // text would decode to other bytes with no error.
    if (!wellFormed) throw std::invalid_argument("Texto hexadecimal inválido.");
    setCriptoBin(textOf(QByteArray::fromHex(hex)));
}

}  // namespace vrx
