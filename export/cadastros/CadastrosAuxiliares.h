#pragma once

#include "export/escrita/ArquivoXml.h"

namespace vrx {

class Connection;
class ServicosExportacao;

// The registries file: its root, namespaces and caption.
const DescricaoArquivo& ArquivoCadastrosAuxiliares();

// Writes CadastrosAuxiliares.xml: the header, then every record type in
// its order; months 13 and 14 only the bank reconciliation. The file comes
// back finished, for the caller to give it its name.
[[nodiscard]] std::unique_ptr<SaveFile> GeraCadastrosAuxiliares(const ContextoExecucao& c, ServicosExportacao& servicos,
                                                                Connection& conexao);

}  // namespace vrx
