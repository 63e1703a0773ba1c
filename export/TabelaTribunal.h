#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace vrx {

class ClientDataSet;

// Whether the court's parameter table `arquivo` holds a row with `valores`
// in `campos` ("CODIGO", "ELEMENTO;SUB"). The table is read from the
// court-tables folder into `tabela` the first time and stays loaded;
// nothing when the file is not in that folder, which switches the check
// off.
std::optional<bool> ProcuraNaTabelaDoTribunal(ClientDataSet& tabela, const QString& arquivo, const QString& campos,
                                              const QVariantList& valores);

}  // namespace vrx
