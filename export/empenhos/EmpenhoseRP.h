#pragma once

#include "export/escrita/ArquivoXml.h"

namespace vrx {

class Connection;
class ServicosExportacao;
struct TabelasEmpenho;

// The commitments file: its root, namespaces and caption.
const DescricaoArquivo& ArquivoEmpenhoseRP();

// Writes EmpenhoseRP.xml: the header, then commitments, their
// withholdings, payables carried over and their withholdings; months 13
// and 14 only the payables. The file comes back finished, for the caller
// to give it its name; a failure or a cancel leaves nothing.
[[nodiscard]] std::unique_ptr<SaveFile> GeraEmpenhoseRP(const ContextoExecucao& c, ServicosExportacao& servicos,
                                                        Connection& conexao, const TabelasEmpenho& tabelas);

}  // namespace vrx
