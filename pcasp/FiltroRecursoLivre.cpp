#include "pcasp/FiltroRecursoLivre.h"

#include "pcasp/AliasSql.h"

namespace vrx {

namespace {

// The resource-source codes each state counts as free, on the column of
// the journal line that carries them. A state with two rules joins them
// with OR.
struct RecursoLivre {
    const char* uf;
    const char* coluna;
    const char* codigos;
};

constexpr RecursoLivre kRecursosLivres[] = {
    {"QZ", "FONGRUPO", "1,901"},
    {"SP", "FONGRUPO", "1,4,91,94"},
};

}  // namespace

QString FiltroRecursoLivre(const QString& Estado, const QString& Alias) {
    VerificaAlias(Alias);
    QString filtro;
    for (const RecursoLivre& r : kRecursosLivres) {
        if (Estado != QLatin1String(r.uf)) continue;
        if (!filtro.isEmpty()) filtro += " OR ";
        filtro += QString(" ( CAST(%1.%2 AS INTEGER) IN (%3) ) ").arg(Alias, r.coluna, r.codigos);
    }
    return filtro;
}

}  // namespace vrx
