#pragma once

#include <QList>
#include <vector>

#include "export/ContextoExecucao.h"

namespace vrx {

// At most `maximo` spans that hold every line number of `numeros` (in any
// order, repeats allowed) and as few other numbers as that allows: the
// spans are cut at the widest gaps. A month's lines mostly follow one
// another, with a few typed later at the year's end.
QList<FaixaDiario> FaixasDasLinhas(std::vector<int> numeros, int maximo);

}  // namespace vrx
