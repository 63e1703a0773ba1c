#pragma once

#include "pcasp/IPCASPDataAccess.h"

namespace vrx {

class Connection;

// The engine's data access over the shared data module's two connections.
// The chart connection is opened for each query and closed after it, also
// when the query fails; the accounting connection stays as it is.
class TPCASPDataZENT final : public IPCASPDataAccess {
public:
    TPCASPDataZENT(Connection& ConexaoPCASP, Connection& Conexao);

    SqlResult ConsultaBasePCASP(const QString& Sql, const QVariantList& Parametros = {}) override;
    SqlResult ConsultaBaseContabil(const QString& Sql, const QVariantList& Parametros = {}) override;

private:
    Connection& FConexaoPCASP;
    Connection& FConexao;
};

}  // namespace vrx
