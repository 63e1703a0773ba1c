#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace vrx {

// The balance-matrix fragment of type Tipo (0 to 9) and part Parte ("S" a
// select list ending in a comma, "L" the joins it needs, "G" a grouping
// list beginning with a comma) for the exercise year Exercicio. The joins
// of type 6 depend on the chart's number of levels, asked of NiveisPlano
// only then; levels that have no join raise PCASPError. Colunas keeps its
// value for a type or part that has no fragment.
void ColunasMSC(const QString& Exercicio, int Tipo, const QString& Parte, const std::function<int()>& NiveisPlano,
                QVariant& Colunas);

}  // namespace vrx
