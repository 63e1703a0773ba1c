/*
 * Stops, by exception, a table alias that does not fit one fixed pattern.
 */
#include "pcasp/AliasSql.h"

#include <QRegularExpression>

#include "pcasp/PCASPError.h"

namespace vrx {

void VerificaAlias(const QString& Alias) {
    // The first character must be an unaccented letter, so an empty alias fails too.
    static const QRegularExpression identificador("^[A-Za-z][A-Za-z0-9_$]*$");
    if (!identificador.match(Alias).hasMatch())
        throw PCASPError(
            QString("O apelido de tabela \"%1\" não é um identificador SQL válido para os filtros do plano de contas "
                    "(PCASP).")
                .arg(Alias));
}

}  // namespace vrx
