#pragma once

#include <QString>

#include "export/escrita/EscritorRegistros.h"

namespace vrx {

// Stages under REFERENCIA (mm.yyyy) every creditor of the period that no
// reference holds yet, in one transaction where a creditor the database
// refuses is logged and the others still go in, and logs what is wrong in
// the creditor registry into the supplier record type being written.
void GRAVA_Fornecedores(EscritaRegistro& fornecedores, const QString& REFERENCIA);

}  // namespace vrx
