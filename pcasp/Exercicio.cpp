/*
 * Converts the year text, ignoring surrounding blanks: " 2018 " gives 2018, an empty text throws.
 */
#include "pcasp/Exercicio.h"

#include "platform/DataErrors.h"

namespace vrx {

int ExercicioComoInteiro(const QString& Exercicio) {
    bool ok = false;
    const int ano = Exercicio.trimmed().toInt(&ok);
    if (!ok) throw ConvertError(QString("'%1' não é um exercício válido").arg(Exercicio));
    return ano;
}

}  // namespace vrx
