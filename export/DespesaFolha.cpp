/*
 * Builds the SQL test for payroll commitments from a small table of groups and their elements. One
 * template is applied twice, joined by OR: to the separate classification columns and to pieces of
 * the previous-year code. COALESCE turns a NULL into an empty text, which compares as false
 * instead of unknown.
 */
#include "export/DespesaFolha.h"

#include <QStringList>

namespace vrx {

namespace {

const struct {
    const char* grupo;
    const char* elementos;
} kFolha[] = {
    {"1", "'01', '03', '04', '05', '10', '11', '16', '92'"},
    {"3", "'18', '46', '48'"},
};

// %1 category, %2 group, %3 element, each an SQL text expression.
QString condicao(const QString& categoria, const QString& grupo, const QString& elemento) {
    QStringList grupos;
    for (const auto& f : kFolha)
        grupos << QString("(%1 = '%2' AND %3 IN (%4))").arg(grupo, f.grupo, elemento, f.elementos);
    return QString("(%1 = '3' AND (%2))").arg(categoria, grupos.join(" OR "));
}

}  // namespace

QString CondicaoDespesaFolha(const QString& despes) {
    const QString d = despes + ".";
    const QString anterior = "COALESCE(" + d + "CATEC_ANT, '')";
    return "(" +
           condicao("COALESCE(" + d + "CATEGORIA, '')", "COALESCE(" + d + "GRUPO, '')",
                    "COALESCE(" + d + "ELEMENTO, '')") +
           " OR " +
           condicao("SUBSTRING(" + anterior + " FROM 1 FOR 1)", "SUBSTRING(" + anterior + " FROM 3 FOR 1)",
                    "SUBSTRING(" + anterior + " FROM 8 FOR 2)") +
           ")";
}

}  // namespace vrx
