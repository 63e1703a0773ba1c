#pragma once

#include <QString>

namespace vrx {

// Position of a state code in the engine's list of federative units
// (alphabetical), without regard to case; -1 for a code not in it. The
// per-state tables of the engine are indexed by this position.
int IndiceUF(const QString& Uf);

// How each state keys its chart tables: the length of a revenue code
// before 2018, in 2018 and from 2019 on, and the complement that closes an
// expense code without a sub-breakdown.
struct TabelaUF {
    const char* uf;
    int receitaAntes2018;
    int receita2018;
    int receitaDesde2019;
    const char* complementoCatec;
};

// The table of state Uf; a code outside the federative units raises
// PCASPError.
const TabelaUF& TabelaDaUF(const QString& Uf);

}  // namespace vrx
