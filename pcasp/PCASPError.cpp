/*
 * Raises the user-facing PCASPError for an unavailable operation; the call never returns normally.
 */
#include "pcasp/PCASPError.h"

namespace vrx {

void OperacaoPCASPNaoDisponivel(const QString& Operacao) {
    throw PCASPError(
        QString("A operação %1 do plano de contas (PCASP) ainda não está disponível nesta versão do sistema.")
            .arg(Operacao));
}

}  // namespace vrx
