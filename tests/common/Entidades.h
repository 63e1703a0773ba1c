#pragma once

#include <QVariant>

#include "platform/Connection.h"

namespace vrx::test {

// Accounting entities of every type the lookups tell apart: executive (1),
// council (2), a fund (8), others (3, none), and names with quotes.
inline void insereEntidades(Connection& c) {
    struct Entidade {
        int empresa;
        const char* nome;
        QVariant codaudesp;
        QVariant tipo;
    };
    const Entidade entidades[] = {
        {1, "PREFEITURA MUNICIPAL", 1001, "1"},         {2, "CAMARA MUNICIPAL", 1002, "2"},
        {3, "FUNDO DE SAUDE", QVariant(), " 8"},        {4, "INSTITUTO DE PREVIDENCIA", 1004, "3"},
        {5, "MARIANA D'AVILA", QVariant(), QVariant()}, {6, "ANA MARIA", 1006, "1"},
    };
    for (const Entidade& e : entidades)
        c.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (?, ?, ?, ?)",
                  QVariantList{e.empresa, e.nome, e.codaudesp, e.tipo});
}

}  // namespace vrx::test
