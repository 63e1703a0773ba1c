#pragma once

#include <QString>
#include <memory>

#include "pcasp/IPCASPDespesaResult.h"
#include "pcasp/IPCASPReceitaResult.h"

namespace vrx {

class IPCASPDataAccess;

// The PCASP accounts and journal filters of an expense classification,
// dotted as the accounting system writes it, from the expense tables of
// UfDespesa keyed as the entity's state Estado keys them. State RS falls
// back on the accounting system's own valid, not yet imported codes. A
// code without a mapping gives four empty texts.
std::shared_ptr<IPCASPDespesaResult> DespesaResult(IPCASPDataAccess& Bases, const QString& Catec, const QString& Estado,
                                                   const QString& UfDespesa, const QString& Exercicio);

// The same for a revenue classification, from the revenue tables of
// UfReceita.
std::shared_ptr<IPCASPReceitaResult> ReceitaResult(IPCASPDataAccess& Bases, const QString& Codre, const QString& Estado,
                                                   const QString& UfReceita, const QString& Exercicio);

}  // namespace vrx
