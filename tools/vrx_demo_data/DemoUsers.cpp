/*
 * Inserts a fixed list of users into SENHA over the caller's connection. A user's publication flag
 * becomes one letter of a permission string, which is enciphered like the code, while the name is
 * stored readable.
 */
#include "tools/vrx_demo_data/DemoUsers.h"

#include <QString>
#include <algorithm>

#include "common/EvCriptografa.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

struct DemoUser {
    const char* code;
    const char* name;
    bool publishes;
};

constexpr DemoUser kUsers[] = {
    {"1", "ADMINISTRADORA DA DEMONSTRAÇÃO", true},
    {"2", "CONSULTA DA DEMONSTRAÇÃO", false},
};

// Character 20 of the permission string is the portal publication right.
constexpr int kPermissionLength = 30;
constexpr int kPortalPosition = 20;

QString permissionOf(const DemoUser& user) {
    QString permission(kPermissionLength, 'N');
    // The position counts from 1, so 20 is index 19: a publisher gets 19 N, one S and 10 N.
    permission[kPortalPosition - 1] = user.publishes ? 'S' : 'N';
    return permission;
}

}  // namespace

QByteArray demoCipherKey() { return "VRXDEMO17"; }

void writeDemoUsers(Connection& connection, const QByteArray& key) {
    TEvCriptografa cifra(QString::fromLatin1(key));
    for (const DemoUser& user : kUsers) {
        cifra.setText(user.code);
        // Read out before the same cipher object is given the permission string.
        const QString code = cifra.criptoBin();
        cifra.setText(permissionOf(user));
        connection.execute("INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES (?, ?, ?)",
                           {code, QString::fromUtf8(user.name), cifra.criptoBin()});
    }
}

}  // namespace vrx
