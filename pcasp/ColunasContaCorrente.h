#pragma once

#include <QString>
#include <QVariant>

namespace vrx {

// What selects the account-detail fragments: the plan state, the exercise
// year and the resource-source expression that state MG's "VRXS" and
// "VRXG" texts carry.
struct PlanoContaCorrente {
    QString UfPlano;
    QString Exercicio;
    QString FiltroFonte;
};

// The account-detail fragment of family Tipo and part Parte ("A" the
// column names as a QStringList, "S" the select list, "G" its grouping
// list, and for MG "VRXS" and "VRXG") of the plan. Colunas keeps its value
// when the plan does not define the fragment. A fragment that the plan
// defines but whose text this build does not carry raises PCASPError; a
// year that is no number raises ConvertError where the fragment depends on
// it.
void ColunasContaCorrente(const PlanoContaCorrente& Plano, int Tipo, const QString& Parte, QVariant& Colunas);

}  // namespace vrx
