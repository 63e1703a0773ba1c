#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "export/VoxXmlSaxBuilder.h"
#include "export/escrita/EscritorRegistros.h"

namespace vrx {

class Connection;
class ServicosExportacao;

// A namespace the root declares: its prefix and its path after the
// court's namespace base.
struct NamespaceXml {
    QString prefixo;
    QString caminho;
};

// A monthly file: its name, the caption shown while it starts, its root
// element with the namespaces it declares, the root's own first, and how
// many record types it writes in the run's month (the overall progress).
struct DescricaoArquivo {
    QString nome;     // the root's name and the file's base name
    QString legenda;  // progress caption
    QList<NamespaceXml> namespaces;
    int (*partes)(const ContextoExecucao&) = nullptr;
    EstiloXml estilo = EstiloXml::Documento;

    QString prefixo() const { return namespaces.isEmpty() ? QString() : namespaces.first().prefixo; }
};

// The record types of a file's table that the run's month writes: months
// 13 and 14 write only those marked for the year's closing.
template <class Registro>
bool EscreveNoMes(const Registro& registro, const ContextoExecucao& c) {
    return registro.encerramento || !c.encerramento();
}
template <class Registros>
int PartesDoMes(const Registros& registros, const ContextoExecucao& c) {
    int n = 0;
    for (const auto& r : registros) n += EscreveNoMes(r, c);
    return n;
}

// Writes the file `nome`.xml for the month folder: the five comments, the
// root and the header PrestacaoContas, then what `corpo` writes under the
// root. The file is returned finished under a temporary name beside its
// own: the caller gives it its name, together with the month's other
// files. An exception (a cancel or a full disk among them) leaves nothing.
[[nodiscard]] std::unique_ptr<SaveFile> GravaArquivo(const DescricaoArquivo& arquivo, const ContextoExecucao& contexto,
                                                     ServicosExportacao& servicos, Connection& conexao,
                                                     const std::function<void(EscritaArquivo&)>& corpo);

}  // namespace vrx
