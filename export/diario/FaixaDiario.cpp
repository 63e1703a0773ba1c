#include "export/diario/FaixaDiario.h"

#include <algorithm>

#include "platform/Connection.h"

namespace vrx {

namespace {

const char* const kSqlDoPeriodo =
    "SELECT MIN(SEQUENCIA), MAX(SEQUENCIA), MIN(SEQ_KESTRO), MAX(SEQ_KESTRO) FROM CONDIA_VRX"
    " WHERE DATAE BETWEEN ? AND ?";
// An entry's lines may be dated outside the period, or not at all.
const char* const kSqlDasEntradas =
    "SELECT MIN(SEQUENCIA), MAX(SEQUENCIA) FROM CONDIA_VRX WHERE SEQ_KESTRO BETWEEN ? AND ?";

}  // namespace

FaixaDiario LeFaixaDiario(Connection& conexao, const QDate& inicio, const QDate& fim) {
    const SqlResult periodo = conexao.query(kSqlDoPeriodo, {inicio, fim});
    if (periodo.value(0, 0).isNull()) return {};
    FaixaDiario faixa{periodo.value(0, 0).toInt(), periodo.value(0, 1).toInt()};
    if (periodo.value(0, 2).isNull()) return faixa;
    const SqlResult entradas = conexao.query(kSqlDasEntradas, {periodo.value(0, 2), periodo.value(0, 3)});
    faixa.primeira = std::min(faixa.primeira, entradas.value(0, 0).toInt());
    faixa.ultima = std::max(faixa.ultima, entradas.value(0, 1).toInt());
    return faixa;
}

}  // namespace vrx
