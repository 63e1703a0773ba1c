#pragma once

#include <QStringList>
#include <QVariantMap>

#include "platform/Connection.h"

namespace vrx::test {

// A journal line with the given columns; the line number is the next one.
inline void insereLinhaDiario(Connection& c, const QVariantMap& colunas) {
    static int sequencia = 0;
    QStringList nomes{"SEQUENCIA"}, marcas{"?"};
    QVariantList valores{++sequencia};
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        nomes << it.key();
        marcas << "?";
        valores << it.value();
    }
    c.execute("INSERT INTO CONDIA_VRX (" + nomes.join(", ") + ") VALUES (" + marcas.join(", ") + ")", valores);
}

inline void insereConta(Connection& c, const QString& balco, const QVariant& especific, const QVariant& isf = "F") {
    c.execute("INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?)",
              {balco, especific, isf});
}

}  // namespace vrx::test
