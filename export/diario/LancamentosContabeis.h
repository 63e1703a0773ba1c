#pragma once

#include <memory>

#include "platform/SaveFile.h"

namespace vrx {

class ClientDataSet;
class Connection;
class ServicosExportacao;
struct ContextoExecucao;
struct DiarioDoMes;
struct DescricaoArquivo;

// The journal file: its root, namespaces and caption.
const DescricaoArquivo& ArquivoLancamentosContabeis();

// Writes LancamentosContabeis.xml into the month folder from the month's
// journal `mes` as read: every journal entry of the month's kinds, each
// with the items of its accounts' account-detail families. `fontes` holds
// the court's funding sources once loaded. The file comes back finished,
// for the caller to give it its name; a failure or a cancel (taken after
// each entry) leaves nothing.
[[nodiscard]] std::unique_ptr<SaveFile> GeraLancamentosContabeis(const ContextoExecucao& c,
                                                                 ServicosExportacao& servicos, Connection& conexao,
                                                                 const DiarioDoMes& mes, ClientDataSet& fontes);

}  // namespace vrx
