/*
 * Turns an exercise year into its twelve month references, and a typed reference back into a date.
 */
#include "preparation/ReferenciaEnvio.h"

#include <QRegularExpression>

namespace vrx {

QStringList ReferenciasDoExercicio(int Ano) {
    QStringList referencias;
    for (int mes = 1; mes <= 12; ++mes)
        referencias << QString("%1.%2").arg(mes, 2, 10, QChar('0')).arg(Ano, 4, 10, QChar('0'));
    return referencias;
}

QDate InicioDaReferencia(const QString& Referencia, int Ano) {
    static const QRegularExpression kFormato("^(\\d{2})\\.(\\d{4})$");
    const QRegularExpressionMatch m = kFormato.match(Referencia.trimmed());
    if (!m.hasMatch() || m.captured(2).toInt() != Ano) return {};
    // A month outside 01 to 12 still passes the pattern, but "13.2024" gives an invalid date here.
    return QDate(Ano, m.captured(1).toInt(), 1);
}

}  // namespace vrx
