#pragma once

#include <QString>

namespace vrx {

class IPCASPDataAccess;

// Whether the accounting database holds any movement of month Mes of year
// Exercicio: 0 the opening (an entity whose journal opens that year), 1 to
// 12 bank, commitment, commitment-movement or revenue movements, 13 and 14
// never. FiltroEmpresa, when not blank, restricts it to that entity. An
// entity code that is no number or a month outside 0 to 14 raises
// PCASPError.
bool HouveMovimento(IPCASPDataAccess& Bases, const QString& Exercicio, qint16 Mes, const QString& FiltroEmpresa);

}  // namespace vrx
