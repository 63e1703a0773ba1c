/*
 * Looks up values in a court parameter table, loading it from disk on a call that finds it closed
 * or empty; the index on the searched fields is set only at that moment.
 */
#include "export/TabelaTribunal.h"

#include <QFileInfo>

#include "common/Configuracao.h"
#include "platform/ClientDataSet.h"

namespace vrx {

std::optional<bool> ProcuraNaTabelaDoTribunal(ClientDataSet& tabela, const QString& arquivo, const QString& campos,
                                              const QVariantList& valores) {
    if (!tabela.active() || tabela.isEmpty()) {
        const QString caminho = CaminhoLocal("TD", arquivo);
        if (!QFileInfo::exists(caminho)) return std::nullopt;
        tabela.loadFromFile(caminho);
        tabela.setIndexFieldNames(campos);
    }
    return tabela.locate(campos, valores);
}

}  // namespace vrx
