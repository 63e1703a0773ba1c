#pragma once

#include <QString>

namespace vrx {

// The number of account levels of state Estado's chart: the 2018 plan
// (Plano2018) or the one before it; from 2019 on a state that takes its
// revenue tables from the standard plan (UfReceita "SP") has nine.
int NiveisPlano(const QString& Estado, bool Plano2018, const QString& UfReceita, int Exercicio);

// The account edit mask for that number of levels; empty for a number the
// plan does not have.
QString MascaraConta(int Niveis, bool Plano2018);

}  // namespace vrx
