/*
 * Creates the engine together with its data access object, turning a failure into a report and an
 * empty pointer that callers must test for.
 */
#include "pcasp/ConstroiPCASP.h"

#include "pcasp/PCASP.h"
#include "pcasp/PCASPDataZENT.h"

namespace vrx {

std::shared_ptr<IPCASP> ConstroiPCASP(const QString& Estado, const QString& Exercicio, Connection& ConexaoPCASP,
                                      Connection& Conexao,
                                      const std::function<void(const std::exception&)>& ReportaErro,
                                      const QString& CgcFiltroFonteGrupo) {
    try {
        return std::make_shared<TPCASP>(Estado, Exercicio, std::make_shared<TPCASPDataZENT>(ConexaoPCASP, Conexao),
                                        CgcFiltroFonteGrupo);
    } catch (const std::exception& erro) {
        // Only exceptions derived from std::exception end here; others pass on to the caller.
        ReportaErro(erro);
        return nullptr;
    }
}

}  // namespace vrx
