#include "pcasp/PCASPDataZENT.h"

#include "platform/Connection.h"

namespace vrx {

TPCASPDataZENT::TPCASPDataZENT(Connection& ConexaoPCASP, Connection& Conexao)
    : FConexaoPCASP(ConexaoPCASP), FConexao(Conexao) {}

SqlResult TPCASPDataZENT::ConsultaBasePCASP(const QString& Sql, const QVariantList& Parametros) {
    // The query connects a closed connection, running its before-connect
    // preparation each time.
    try {
        SqlResult linhas = FConexaoPCASP.query(Sql, Parametros);
        FConexaoPCASP.close();
        return linhas;
    } catch (...) {
        try {
            FConexaoPCASP.close();
        } catch (...) {
            // The query's own error is the one worth reporting.
        }
        throw;
    }
}

SqlResult TPCASPDataZENT::ConsultaBaseContabil(const QString& Sql, const QVariantList& Parametros) {
    return FConexao.query(Sql, Parametros);
}

}  // namespace vrx
