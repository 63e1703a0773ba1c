#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "export/escrita/EscritorRegistros.h"

namespace vrx {

class Connection;
class TudmGeral;

// A namespace the root declares: its prefix and its path after the
// court's namespace base.
struct NamespaceXml {
    QString prefixo;
    QString caminho;
};

// A monthly file: its name, the caption shown while it starts, and its
// root element with the namespaces it declares, the root's own first.
struct DescricaoArquivo {
    QString nome;     // the root's name and the file's base name
    QString legenda;  // progress caption
    QList<NamespaceXml> namespaces;

    QString prefixo() const { return namespaces.isEmpty() ? QString() : namespaces.first().prefixo; }
};

// Writes the file `nome`.xml into the month folder: the five comments, the
// root and the header PrestacaoContas, then what `corpo` writes under the
// root. The file is kept in memory and replaces the old one only when
// everything was written; an exception (a cancel among them) leaves the
// old file, or none.
void GravaArquivo(const DescricaoArquivo& arquivo, TudmGeral& modulo, Connection& conexao,
                  const std::function<void(EscritaArquivo&)>& corpo);

}  // namespace vrx
