/*
 * Builds child descriptions whose content comes from the row alone. Nothing is read here: each
 * function returns a Filho whose lambda keeps its own copy of the column name, and EscreveFilhos
 * calls it later, once per row written, so a description can outlive the arguments it was made
 * from.
 */
#include "export/escrita/Filho.h"

#include "common/funcoes_vrx.h"

namespace vrx::filho {

namespace {

// "20.00" as "20", "12.50" as "12.5".
QString semZerosFinais(QString texto) {
    // Whole numbers leave early because their zeros count: "100" must not become "1".
    if (!texto.contains('.')) return texto;
    while (texto.endsWith('0')) texto.chop(1);
    // "20.00" has become "20." by now, so the point goes too.
    if (texto.endsWith('.')) texto.chop(1);
    return texto;
}

}  // namespace

Filho<Linha> texto(const QString& elemento, const QString& coluna) {
    return {.elemento = elemento, .valor = [coluna](const Linha& l) { return l.texto(coluna); }};
}

Filho<Linha> campo(const QString& elemento, const QString& coluna, int tamanho) {
    return {.elemento = elemento, .valor = [coluna, tamanho](const Linha& l) { return l.campo(coluna, tamanho); }};
}

Filho<Linha> valor(const QString& elemento, const QString& coluna) {
    return {.elemento = elemento,
            .valor = [coluna](const Linha& l) { return FormataValorXml(FormataDecimais(2, l.decimal(coluna)), 16); }};
}

Filho<Linha> data(const QString& elemento, const QString& coluna) {
    return {.elemento = elemento, .valor = [coluna](const Linha& l) {
                const QDate d = l.data(coluna);
                // The empty text still yields an element, since EscreveFilhos opens the tag before
                // it asks for the value.
                return d.isValid() ? FormataDataXml(d) : QString();
            }};
}

Filho<Linha> numero(const QString& elemento, const QString& coluna) {
    return {.elemento = elemento,
            .valor = [coluna](const Linha& l) { return semZerosFinais(l.decimal(coluna).toString()); }};
}

Filho<Linha> fixo(const QString& elemento, const QString& texto) {
    return {.elemento = elemento, .valor = [texto](const Linha&) { return texto; }};
}

}  // namespace vrx::filho
