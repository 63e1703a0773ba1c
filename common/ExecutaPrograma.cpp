/*
 * Launches a detached process, which lives on after this one exits.
 */
#include "common/ExecutaPrograma.h"

#include <QProcess>

namespace vrx {

bool ExecutaPrograma(const QString& Programa, const QStringList& Argumentos, const QString& Pasta) {
    return QProcess::startDetached(Programa, Argumentos, Pasta);
}

}  // namespace vrx
