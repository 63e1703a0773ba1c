#pragma once

#include <QString>

#include "export/escrita/EscritorRegistros.h"

namespace vrx {

// Stages under REFERENCIA (mm.yyyy) every creditor of the period that no
// reference holds yet, in the caller's staging transaction
// (TransacaoStaging), where a creditor the database refuses is logged and
// the others still go in, and logs what is wrong in
// the creditor registry into the supplier record type being written.
// `credores` are the period's creditors, read once for every reference
// the run stages.
void GRAVA_Fornecedores(EscritaRegistro& fornecedores, const QString& REFERENCIA, const SqlResult& credores);

// The period's creditors, as GRAVA_Fornecedores stages them.
SqlResult CredoresDoPeriodo(Connection& conexao, const ContextoExecucao& c);

}  // namespace vrx
