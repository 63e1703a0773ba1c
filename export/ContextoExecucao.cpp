/*
 * Turns the run's settings into a month number and SQL fragments that begin with AND, to follow an
 * existing condition. EmpresaNoFiltro() repeats the entity filter's test in memory, so a change to
 * one must be made in the other.
 */
#include "export/ContextoExecucao.h"

#include <QStringList>

namespace vrx {

int ContextoExecucao::mes() const { return cboMesKESTRO.left(2).toInt(); }

QString ContextoExecucao::FILTRO_EMPRESA(const QString& coluna) const {
    QStringList codigos;
    for (int codigo : empresasFiltro) codigos << QString::number(codigo);
    if (!consolidado) return " AND (" + coluna + " IN (" + codigos.join(',') + ")) ";
    // No entity shares the unit code: only the rows without an entity.
    if (codigos.isEmpty()) return " AND (" + coluna + " IS NULL) ";
    return " AND (" + coluna + " IN (" + codigos.join(',') + ") OR " + coluna + " IS NULL) ";
}

bool ContextoExecucao::EmpresaNoFiltro(const QVariant& codigo) const {
    if (codigo.isNull()) return consolidado;
    return empresasFiltro.contains(codigo.toInt());
}

QString ContextoExecucao::FILTRO_FAIXA(const QString& coluna) const {
    if (!faixasDiario) return {};
    QList<FaixaDiario> faixas = *faixasDiario;
    // The default span gives "BETWEEN 0 AND -1", which matches no row; without it the parentheses
    // would be empty and the SQL invalid.
    if (faixas.isEmpty()) faixas << FaixaDiario{};  // no line in the period
    QStringList condicoes;
    for (const FaixaDiario& f : faixas)
        condicoes << QString("%1 BETWEEN %2 AND %3").arg(coluna).arg(f.primeira).arg(f.ultima);
    return " AND (" + condicoes.join(" OR ") + ") ";
}

}  // namespace vrx
