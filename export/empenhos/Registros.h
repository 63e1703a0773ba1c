#pragma once

#include "export/empenhos/RegrasEmpenho.h"
#include "export/escrita/EscritorRegistros.h"

// The record types of the commitments file, each a description that the
// one record writer runs.
namespace vrx::empenhos {

Registro Empenhos(const TabelasEmpenho& tabelas);
Registro Retencao();
Registro RestosInscritos(const TabelasEmpenho& tabelas);
Registro RetencaoRestos();

}  // namespace vrx::empenhos
