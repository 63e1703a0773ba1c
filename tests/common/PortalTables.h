#pragma once

#include <QString>

#include "common/EvCriptografa.h"
#include "platform/Connection.h"

namespace vrx::test {

// The accounting system's tables that permission and publication read and
// write, as these tests need them, in the test's own database copy.
inline void createPortalTables(Connection& c) {
    c.execute("CREATE TABLE SENHA (CODIGO VARCHAR(30), NOME VARCHAR(60), PERMISSAO VARCHAR(100))");
    c.execute("CREATE GENERATOR GEN_TAB_TRANSP_WEB_ID");
    c.execute(
        "CREATE TABLE TAB_TRANSP_WEB (CODIGO INTEGER NOT NULL PRIMARY KEY, EXERCICIO INTEGER, ENTIDADE INTEGER,"
        " GRUPO VARCHAR(30), SUBGRUPO VARCHAR(30), RELATORIO VARCHAR(200), CODIGOREL VARCHAR(20),"
        " ITEM VARCHAR(100), PERIODO VARCHAR(30), PDF BLOB SUB_TYPE 0)");
    c.execute(
        "CREATE TRIGGER TAB_TRANSP_WEB_BI FOR TAB_TRANSP_WEB ACTIVE BEFORE INSERT POSITION 0 AS BEGIN"
        " IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = GEN_ID(GEN_TAB_TRANSP_WEB_ID, 1); END");
}

inline void setPortalSwitch(Connection& c, const QString& transpWeb) {
    c.execute("DELETE FROM CADCLI");
    c.execute("INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, TRANSP_WEB) VALUES (1, 'Município de Teste', '2017', ?)",
              {transpWeb});
}

// A user as the accounting system stores one: code and permissions enciphered.
inline void addUser(Connection& c, const QString& key, const QString& code, const QString& permission) {
    TEvCriptografa cifra(key);
    cifra.setText(code);
    const QString codigo = cifra.criptoBin();
    cifra.setText(permission);
    c.execute("INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES (?, 'Usuário', ?)", {codigo, cifra.criptoBin()});
}

}  // namespace vrx::test
