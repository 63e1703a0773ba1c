#include "common/ExecutaPrograma.h"

#include <QProcess>

namespace vrx {

bool ExecutaPrograma(const QString& Programa, const QStringList& Argumentos) {
    return QProcess::startDetached(Programa, Argumentos);
}

}  // namespace vrx
