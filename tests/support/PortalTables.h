/*
 * Writes a CADCLI row and enciphered SENHA rows through the caller's connection.
 */
#pragma once

#include <QString>

#include "common/EvCriptografa.h"
#include "platform/Connection.h"

namespace vrx::test {

inline void setPortalSwitch(Connection& c, const QString& transpWeb) {
    // Clears earlier rows first, so that repeated calls leave a single row with the last switch.
    c.execute("DELETE FROM CADCLI");
    c.execute("INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, TRANSP_WEB) VALUES (1, 'Município de Teste', '2017', ?)",
              {transpWeb});
}

// A user as the accounting system stores one: code and permissions enciphered.
inline void addUser(Connection& c, const QString& key, const QString& code, const QString& permission) {
    TEvCriptografa cifra(key);
    cifra.setText(code);
    // Taken before the next setText, which gives the same object another text to encipher.
    const QString codigo = cifra.criptoBin();
    cifra.setText(permission);
    c.execute("INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES (?, 'Usuário', ?)", {codigo, cifra.criptoBin()});
}

}  // namespace vrx::test
