#pragma once

#include <QByteArray>
#include <QString>

namespace vrx {

// The text cipher with which the accounting system keeps its user table.
// It works on the Windows-1252 bytes of the texts, as that system stores
// them; criptoBin() is a text whose every character stands for one byte,
// so that it travels to and from the database unchanged. The key is an
// installation setting shared with that system: never log it nor show it.
class TEvCriptografa {
public:
    explicit TEvCriptografa(const QString& key = {});

    const QString& key() const { return key_; }
    // A different key clears the text and both enciphered forms.
    void setKey(const QString& key);

    // Each setter recomputes the other two forms. Enciphering without a
    // key throws std::runtime_error; a malformed hexadecimal text throws
    // std::invalid_argument.
    QString text() const;
    void setText(const QString& text);
    QString criptoBin() const;
    void setCriptoBin(const QString& criptoBin);
    QString criptoHex() const;
    void setCriptoHex(const QString& criptoHex);

private:
    QByteArray withKey(QByteArray bytes) const;

    QString key_;
    QByteArray text_;
    QByteArray bin_;
};

}  // namespace vrx
