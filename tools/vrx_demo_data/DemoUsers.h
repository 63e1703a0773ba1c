#pragma once

#include <QByteArray>

namespace vrx {

class Connection;

// The demo key of the user table, which the installation file carries.
QByteArray demoCipherKey();

// Writes the demo users into SENHA, code and permission enciphered with
// `key`. User "1" may publish to the portal, user "2" may not.
void writeDemoUsers(Connection& connection, const QByteArray& key);

}  // namespace vrx
