#include "export/escrita/Registro.h"

#include "common/funcoes_vrx.h"
#include "platform/ClientDataSet.h"
#include "platform/FieldValue.h"

namespace vrx {

namespace {

// "20.00" as "20", "12.50" as "12.5".
QString semZerosFinais(QString texto) {
    if (!texto.contains('.')) return texto;
    while (texto.endsWith('0')) texto.chop(1);
    if (texto.endsWith('.')) texto.chop(1);
    return texto;
}

}  // namespace

QString Linha::texto(const QString& coluna) const {
    const QVariant v = valor(coluna);
    if (v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd");
    return v.toString();
}

QDate Linha::data(const QString& coluna) const {
    const QVariant v = valor(coluna);
    return v.isNull() ? QDate() : toFieldType(v, FieldType::Date).toDate();
}

Decimal Linha::decimal(const QString& coluna) const {
    const QVariant v = valor(coluna);
    return v.isNull() ? Decimal() : toFieldType(v, FieldType::Numeric).value<Decimal>();
}

Verificacao VerificaVazio(const QString& coluna, const QString& erro, const QString& solucao) {
    return {.falha = [coluna](const Linha& l, const ContextoExecucao&) { return l.vazio(coluna); },
            .erro = erro,
            .solucao = solucao};
}

namespace filho {

Filho texto(const QString& nome, const QString& coluna) {
    return {nome, [coluna](const Linha& l, const ContextoExecucao&) { return l.texto(coluna); }, {}};
}

Filho campo(const QString& nome, const QString& coluna, int tamanho) {
    return {nome,
            [coluna, tamanho](const Linha& l, const ContextoExecucao&) {
                return FormataCampoXml(l.texto(coluna), tamanho);
            },
            {}};
}

Filho valor(const QString& nome, const QString& coluna) {
    return {nome,
            [coluna](const Linha& l, const ContextoExecucao&) {
                return FormataValorXml(FormataDecimais(2, l.decimal(coluna)), 16);
            },
            {}};
}

Filho data(const QString& nome, const QString& coluna) {
    return {nome,
            [coluna](const Linha& l, const ContextoExecucao&) {
                const QDate d = l.data(coluna);
                return d.isValid() ? FormataDataXml(d) : QString();
            },
            {}};
}

Filho numero(const QString& nome, const QString& coluna) {
    return {nome,
            [coluna](const Linha& l, const ContextoExecucao&) { return semZerosFinais(l.decimal(coluna).toString()); },
            {}};
}

Filho numeroAno(const QString& nome, const QString& coluna) {
    return {nome, {}, {campo("gen:numero", coluna, 6), anoExercicio("gen:ano")}};
}

Filho anoExercicio(const QString& nome) {
    return {nome, [](const Linha&, const ContextoExecucao& c) { return c.AnoExercicio; }, {}};
}

Filho fixo(const QString& nome, const QString& texto) {
    return {nome, [texto](const Linha&, const ContextoExecucao&) { return texto; }, {}};
}

Filho calculado(const QString& nome, Valor valor) { return {nome, std::move(valor), {}}; }

}  // namespace filho

}  // namespace vrx
