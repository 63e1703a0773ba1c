#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>

#include "pcasp/IPCASP.h"

namespace vrx {

class Connection;

// Builds the run's engine over the shared data module's chart connection
// (ConexaoPCASP) and accounting connection (Conexao), for the state and
// exercise year of the entity header. A failure is handed to ReportaErro
// (the global exception handler) and gives an empty pointer: there is never
// a half-built engine. The connections must outlive the engine.
std::shared_ptr<IPCASP> ConstroiPCASP(const QString& Estado, const QString& Exercicio, Connection& ConexaoPCASP,
                                      Connection& Conexao,
                                      const std::function<void(const std::exception&)>& ReportaErro,
                                      const QString& CgcFiltroFonteGrupo = {});

}  // namespace vrx
