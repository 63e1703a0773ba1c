#pragma once

#include <QString>

#include "export/escrita/EscritorRegistros.h"

namespace vrx {

// Rebuilds the staged reconciliation lines of one entity for REFERENCIA
// (mm.yyyy) from CONCILIA at the month's last day; the database numbers
// them. One transaction: a failure leaves the old lines and is logged.
void GRAVA_ConciliacaoBancaria(EscritaArquivo& arquivo, const QString& REFERENCIA, int EMPRESA);

}  // namespace vrx
