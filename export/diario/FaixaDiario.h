#pragma once

#include <QDate>

#include "export/ContextoExecucao.h"

namespace vrx {

class Connection;

// The journal's span for the period from `inicio` to `fim` (see
// ContextoExecucao::faixaDiario): two scans of the journal without joins,
// so that the period's other reads scan only the span.
FaixaDiario LeFaixaDiario(Connection& conexao, const QDate& inicio, const QDate& fim);

}  // namespace vrx
