/*
 * Pins the cipher's exact bytes, then checks that text survives a round trip through both the
 * binary and the hexadecimal form. The remaining tests fix the object's state rules: another key
 * discards the held text, and a missing key or malformed hexadecimal raises an exception.
 */
#include <gtest/gtest.h>

#include "common/EvCriptografa.h"
#include "platform/TextCodec.h"

using vrx::TEvCriptografa;

TEST(EvCriptografa, KnownVectors) {
    struct Case {
        const char* key;
        const char* text;
        const char* hex;
    };
    // The text is taken from its last character. Byte n, counted from 1, is XORed with key[n mod
    // key length] + n: in the second vector the sixth byte is '4' (0x34) ^ ('3' + 6 = 0x39) =
    // 0x0D.
    const Case cases[] = {
        {"Zq3!", "abc", "115745"},                       // c^(q+1), b^('3'+2), a^('!'+3)
        {"Zq3!", "0123456789", "4B0D1368430D1B504B0D"},  // the key's first character serves n = 4, 8
        {"Chave", "Usuário 7", "5E4316003A8F1D0D3B"},    // Windows-1252 bytes; a zero byte inside
        {"€ÇÑ", "7", "FF"},
    };
    for (const Case& c : cases) {
        TEvCriptografa cifra(c.key);
        cifra.setText(c.text);
        EXPECT_EQ(cifra.criptoHex(), c.hex) << c.text;
        EXPECT_EQ(vrx::encodeText(cifra.criptoBin(), vrx::TextEncoding::Windows1252).toHex().toUpper(), c.hex);

        TEvCriptografa leitura(c.key);
        leitura.setCriptoHex(QString(c.hex).toLower());
        EXPECT_EQ(leitura.text(), c.text);
    }
}

TEST(EvCriptografa, EveryByteRoundTripsPastTheKeyAndPast256) {
    QByteArray all;
    // With 600 bytes the position outgrows one byte, and each byte value occurs at least twice.
    for (int i = 0; i < 600; ++i) all.append(static_cast<char>(i % 256));
    const QString text = vrx::decodeText(all, vrx::TextEncoding::Windows1252);
    TEvCriptografa cifra("€ÇÑ-zent");
    cifra.setText(text);

    TEvCriptografa porBin("€ÇÑ-zent");
    porBin.setCriptoBin(cifra.criptoBin());
    EXPECT_EQ(porBin.text(), text);
    EXPECT_EQ(porBin.criptoHex(), cifra.criptoHex());
    TEvCriptografa porHex("€ÇÑ-zent");
    porHex.setCriptoHex(cifra.criptoHex());
    EXPECT_EQ(porHex.text(), text);
}

TEST(EvCriptografa, KeyChangeClearsSameKeyKeeps) {
    TEvCriptografa cifra("chave");
    cifra.setText("123");
    cifra.setKey("chave");
    EXPECT_EQ(cifra.text(), "123");
    cifra.setKey("outra");
    EXPECT_TRUE(cifra.text().isEmpty());
    EXPECT_TRUE(cifra.criptoBin().isEmpty());
    EXPECT_TRUE(cifra.criptoHex().isEmpty());
}

TEST(EvCriptografa, NoKeyOrBadHexIsRefused) {
    TEvCriptografa semChave;
    EXPECT_THROW(semChave.setText("7"), std::runtime_error);
    TEvCriptografa cifra("chave");
    // Odd length, letters beyond F, and an embedded space.
    for (const char* bad : {"ABC", "GG", "12 4"}) EXPECT_THROW(cifra.setCriptoHex(bad), std::invalid_argument) << bad;
}
