#pragma once

#include <QString>
#include <QStringList>

namespace vrx {

// Starts Programa (a path) with Argumentos, each handed to it as it is, no
// shell reading them, and does not wait for it; it runs in Pasta when one
// is given. True when it started.
bool ExecutaPrograma(const QString& Programa, const QStringList& Argumentos = {}, const QString& Pasta = {});

}  // namespace vrx
