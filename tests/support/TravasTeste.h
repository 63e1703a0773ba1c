#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/Connection.h"

namespace vrx::test {

// The accounting system's refusal of changes to a locked entity: an
// entity row, or a budget unit with an expense sheet of the entity, cannot
// change while the entity's TRAVA or TRAVADIARIO is set (the lock dates
// themselves can). A court code of 99999 is refused too, so that a save
// can fail.
inline void InstalaTravas(Connection& c) {
    c.execute("CREATE EXCEPTION E_ENTIDADE_TRAVADA 'Entidade travada'");
    c.execute("CREATE EXCEPTION E_CODIGO_RECUSADO 'Codigo recusado'");
    c.execute(
        "CREATE TRIGGER TABEMPRESA_TRAVA FOR TABEMPRESA BEFORE UPDATE AS BEGIN"
        " IF (NEW.CODAUDESP = 99999) THEN EXCEPTION E_CODIGO_RECUSADO;"
        " IF ((OLD.TRAVA IS NOT NULL OR OLD.TRAVADIARIO IS NOT NULL) AND"
        " (NEW.CODAUDESP IS DISTINCT FROM OLD.CODAUDESP OR NEW.CODLO_VRX IS DISTINCT FROM OLD.CODLO_VRX))"
        " THEN EXCEPTION E_ENTIDADE_TRAVADA; END");
    c.execute(
        "CREATE TRIGGER TABUNIDADE_TRAVA FOR TABUNIDADE BEFORE UPDATE AS BEGIN"
        " IF (NEW.CODAUDESP = 99999) THEN EXCEPTION E_CODIGO_RECUSADO;"
        " IF (EXISTS (SELECT 1 FROM DESDIS D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
        " WHERE D.PODER = OLD.PODER AND D.ORGAO = OLD.ORGAO AND D.UNIDADE = OLD.UNIDADE"
        " AND (E.TRAVA IS NOT NULL OR E.TRAVADIARIO IS NOT NULL))) THEN EXCEPTION E_ENTIDADE_TRAVADA; END");
}

// An entity's lock dates as "TRAVA|TRAVADIARIO", "-" for NULL.
inline QString Travas(Connection& c, int empresa) {
    const SqlResult r = c.query("SELECT TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?", {empresa});
    const auto texto = [](const QVariant& v) { return v.isNull() ? QString("-") : v.toDate().toString("dd.MM.yyyy"); };
    return texto(r.value(0, 0)) + "|" + texto(r.value(0, 1));
}

}  // namespace vrx::test
