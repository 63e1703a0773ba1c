#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vrx {

class ClientDataSet;

// Runs `grava` (an all-or-nothing apply of `cds`, alone or inside what must
// surround it) and answers the rows the database refused, each as
// "key: reason" when `chave` names a field of the row, else the reason.
QStringList RecusasAoGravar(ClientDataSet& cds, const QString& chave, const std::function<void()>& grava);

// What the user reads when rows were refused: nothing was saved, and why
// for the first rows.
QString RelatoDasRecusas(const QStringList& recusas);

}  // namespace vrx
