/*
 * Reads the cells of one query row and converts them for the writers. Every typed reader goes
 * through valor(), so the rule for absent columns holds for all of them, and each tests for NULL
 * before it converts.
 */
#include "export/escrita/Linha.h"

#include "common/funcoes_vrx.h"
#include "platform/ClientDataSet.h"
#include "platform/FieldValue.h"

namespace vrx {

QVariant Linha::valor(const QString& coluna) const {
    if (!ausentesNulas_) return resultado_.value(linha_, coluna);
    // The index is looked up first because a negative one marks a column the select list lacks.
    const int i = resultado_.indexOf(coluna);
    return i < 0 ? QVariant() : resultado_.value(linha_, i);
}

QString Linha::texto(const QString& coluna) const {
    const QVariant v = valor(coluna);
    if (v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    // Format 'f' keeps small numbers out of exponent form: 0.00001 stays "0.00001", not "1e-05".
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd");
    return v.toString();
}

QString Linha::campo(const QString& coluna, int tamanho) const { return FormataCampoXml(texto(coluna), tamanho); }

QDate Linha::data(const QString& coluna) const {
    const QVariant v = valor(coluna);
    return v.isNull() ? QDate() : toFieldType(v, FieldType::Date).toDate();
}

Decimal Linha::decimal(const QString& coluna) const {
    const QVariant v = valor(coluna);
    return v.isNull() ? Decimal() : toFieldType(v, FieldType::Numeric).value<Decimal>();
}

}  // namespace vrx
