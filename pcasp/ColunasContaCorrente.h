#pragma once

#include <QString>
#include <QVariant>

namespace vrx {

// The account-detail fragment of family Tipo and part Parte ("A" the
// column names as a QStringList, "S" the select list, "G" its grouping
// list) under the plan state UfPlano and the exercise year Exercicio.
// Colunas keeps its value when the plan state has no such fragment. A plan
// state whose fragments this build does not carry raises PCASPError; a year
// that is no number raises ConvertError where the fragment depends on it.
void ColunasContaCorrente(const QString& UfPlano, const QString& Exercicio, int Tipo, const QString& Parte,
                          QVariant& Colunas);

}  // namespace vrx
