/*
 * Loads each ordinator term that has a unit and a start date with one query, then answers from
 * memory who holds a unit on a given date. The constructor fills one list per unit in the query's
 * order, naData walks a single list, and completa runs naData for each row of a result and appends
 * the two answers as columns.
 */
#include "export/empenhos/OrdenadoresNaData.h"

#include <QSet>

#include "platform/Connection.h"

namespace vrx::empenhos {

namespace {

// The engine compares texts as if padded with blanks.
QString semBrancosFinais(QString texto) {
    while (texto.endsWith(' ')) texto.chop(1);
    return texto;
}

}  // namespace

OrdenadoresNaData::OrdenadoresNaData(Connection& conexao) {
    const SqlResult r = conexao.query(
        "SELECT ORD.UNIDADE, ORD.DTINI, ORD.DTFIM, AGT.CPF"
        " FROM VRXQZ_ORDENADOR ORD JOIN VRXQZ_AGENTEPOLITICO AGT ON AGT.CODIGO = ORD.CODIGO_AG"
        " WHERE ORD.UNIDADE IS NOT NULL AND ORD.DTINI IS NOT NULL ORDER BY ORD.DTINI DESC, ORD.CODIGO DESC");
    // Rows are appended as they arrive, so the query's descending order becomes the order of each
    // unit's list, and naData depends on it.
    for (int i = 0; i < r.rowCount(); ++i) {
        const Linha l(r, i);
        termos_[semBrancosFinais(l.texto("UNIDADE"))].append({l.data("DTINI"), l.data("DTFIM"), l.valor("CPF")});
    }
}

OrdenadoresNaData::Ordenador OrdenadoresNaData::naData(const QVariant& unidade, const QDate& data) const {
    Ordenador o;
    if (unidade.isNull() || !data.isValid()) return o;
    QSet<QString> cpfs;
    bool primeiro = true;
    for (const Termo& t : termos_.value(semBrancosFinais(unidade.toString()))) {
        // Both end dates belong to the term: one from 01/01 to 31/01 holds each of those days.
        if (data < t.inicio || (t.fim.isValid() && data > t.fim)) continue;
        // The first match decides the CPF even when it is NULL; later matches only add to the
        // count.
        if (primeiro) o.cpf = t.cpf;
        primeiro = false;
        if (!t.cpf.isNull()) cpfs.insert(semBrancosFinais(t.cpf.toString()));
    }
    o.termos = cpfs.size();
    return o;
}

void OrdenadoresNaData::completa(SqlResult& resultado, const QString& unidade, const DataDaLinha& data) const {
    QVector<Ordenador> ordenadores;
    ordenadores.reserve(resultado.rowCount());
    // Answers are gathered first, since Linha reads from the result whose rows are moved out
    // below.
    for (int i = 0; i < resultado.rowCount(); ++i) {
        const Linha l(resultado, i);
        ordenadores.append(naData(l.valor(unidade), data(l)));
    }
    QVector<SqlColumn> colunas = resultado.columns();
    colunas.append({"AG_CPF", {}, {}, SqlColumn::Kind::Text, 15});
    colunas.append({"AG_TERMOS", {}, {}, SqlColumn::Kind::BigInt, 0, 0, false});
    QVector<QVariantList> linhas = resultado.takeRows();
    for (int i = 0; i < linhas.size(); ++i) linhas[i] << ordenadores[i].cpf << ordenadores[i].termos;
    resultado = SqlResult(std::move(colunas), std::move(linhas));
}

}  // namespace vrx::empenhos
