#include "annexes/PesquisasAnexos.h"

namespace vrx {

std::optional<VinculoEscolhido> PesquisaVinculo(QWidget*) { return std::nullopt; }
std::optional<QString> PesquisaConta(ContextoAnexos&, QWidget*) { return std::nullopt; }
std::optional<DestinoEscolhido> PesquisaDestino(QWidget*) { return std::nullopt; }

}  // namespace vrx
