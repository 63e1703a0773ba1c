#pragma once

namespace vrx {

class ClientDataSet;
class Connection;
class IPCASP;
class ServicosExportacao;
struct ContextoExecucao;
struct DescricaoArquivo;

// The journal file: its root, namespaces and caption.
const DescricaoArquivo& ArquivoLancamentosContabeis();

// Writes LancamentosContabeis.xml into the month folder: every journal
// entry of the month's kinds, each with the items of its accounts'
// account-detail families, whose columns the chart engine `pcasp` gives.
// `fontes` holds the court's funding sources once loaded. A failure leaves
// the old file, or none; a cancel takes effect once the file is saved.
void GeraLancamentosContabeis(const ContextoExecucao& c, ServicosExportacao& servicos, Connection& conexao,
                              IPCASP* pcasp, ClientDataSet& fontes);

}  // namespace vrx
