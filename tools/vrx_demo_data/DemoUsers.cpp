#include "tools/vrx_demo_data/DemoUsers.h"

#include <QString>
#include <algorithm>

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

QByteArray permissionOf(const DemoUser& user) {
    QByteArray permission(kPermissionLength, 'N');
    permission[kPortalPosition - 1] = user.publishes ? 'S' : 'N';
    return permission;
}

}  // namespace

QByteArray encipherUserText(const QByteArray& text, const QByteArray& key) {
    QByteArray out = text;
    std::reverse(out.begin(), out.end());
    for (int n = 1; n <= out.size(); ++n) {
        const int keyChar = static_cast<unsigned char>(key.at(n % key.size()));
        out[n - 1] = char(static_cast<unsigned char>(out[n - 1]) ^ ((keyChar + n) % 256));
    }
    return out;
}

QByteArray demoCipherKey() { return "VRXDEMO17"; }

void writeDemoUsers(Connection& connection, const QByteArray& key) {
    for (const DemoUser& user : kUsers) {
        connection.execute("INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES (?, ?, ?)",
                           {encipherUserText(user.code, key), QString::fromUtf8(user.name),
                            encipherUserText(permissionOf(user), key)});
    }
}

}  // namespace vrx
