/*
 * Builds the checks and children that take a LinhaRegistro; their lambdas copy the column name and
 * run when a row is written.
 */
#include "export/escrita/Registro.h"

namespace vrx {

Verificacao VerificaVazio(const QString& coluna, const QString& erro, const QString& solucao) {
    return {.falha = [coluna](const LinhaRegistro& l) { return l.vazio(coluna); }, .erro = erro, .solucao = solucao};
}

namespace filho {

Filho<LinhaRegistro> numeroAno(const QString& elemento, const QString& coluna) {
    return {.elemento = elemento, .filhos = {campo("gen:numero", coluna, 6), anoExercicio("gen:ano")}};
}

Filho<LinhaRegistro> anoExercicio(const QString& elemento) {
    // Reads the run, not the row, so the year is equal in all rows.
    return {.elemento = elemento, .valor = [](const LinhaRegistro& l) { return l.contexto().AnoExercicio; }};
}

}  // namespace filho

}  // namespace vrx
