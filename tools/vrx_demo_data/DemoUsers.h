#pragma once

#include <QByteArray>

namespace vrx {

class Connection;

// The user table's cipher in its binary form: the text reversed, then each
// character n (counted from 1) XORed with the key character at position
// (n mod key length) + 1 plus n, modulo 256. The accounting system reads it
// back by XORing the same way and then reversing.
QByteArray encipherUserText(const QByteArray& text, const QByteArray& key);

// The demo key of the user table, which the installation file carries.
QByteArray demoCipherKey();

// Writes the demo users into SENHA, code and permission enciphered with
// `key`. User "1" may publish to the portal, user "2" may not.
void writeDemoUsers(Connection& connection, const QByteArray& key);

}  // namespace vrx
