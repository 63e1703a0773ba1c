/*
 * Builds and runs one grouped query for a single account-detail code, then hands its rows out
 * entry by entry. The chart engine supplies the select list ("S") and the grouping list ("G") of
 * the family, which are set around the caller's selection of entries. The constructor runs the
 * query at once, and a family without columns raises a PCASPError before the database is touched.
 * The rows come sorted by entry, so daEntrada moves a single cursor forward and needs ascending
 * calls.
 */
#include "export/diario/ItensDoCodigo.h"

#include "export/diario/FamiliaContaCorrente.h"
#include "pcasp/IPCASP.h"
#include "pcasp/PCASPError.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

// The family code of a line's account: "(0)" without an account detail.
const char* const kCodigoDaConta =
    "CASE WHEN COALESCE(TRIM(CONPLA_VRX.ESPECIFIC), '') = '' THEN '(0)'"
    " ELSE TRIM(SUBSTRING(CONPLA_VRX.ESPECIFIC FROM 1 FOR 4)) END";
// Credits minus debits: 30 of credit and 100 of debit give -70.00 and nature '1'; zero or more
// gives '2'.
const char* const kSoma = "CAST(SUM(COALESCE(CONDIA_VRX.CREDI, 0) - COALESCE(CONDIA_VRX.DEBIT, 0)) AS NUMERIC(14,2))";

QString fragmento(IPCASP& pcasp, const FamiliaContaCorrente& familia, const char* parte) {
    QVariant colunas;
    pcasp.GetColunasContaCorrente(familia.numero, QString::fromLatin1(parte), colunas);
    const QString texto = colunas.toString();
    if (texto.trimmed().isEmpty()) {
        // An entity may follow the standard plan without knowing it (before
        // 2014, or by the chart database's choice).
        const QString plano = pcasp.GetUtilizaPlanoPadrao()
                                  ? QString("padrão (\"%1\"), que a entidade segue neste exercício,")
                                  : QString("\"%1\"");
        // The inner arg() puts the plan's name into plano first; the finished text then fills %1
        // of the message.
        throw PCASPError(QString("O plano de contas %1 não fornece as colunas da conta corrente %2 (família %3) "
                                 "para o exercício.\rO arquivo LancamentosContabeis.xml não foi gerado.")
                             .arg(plano.arg(pcasp.GetUfPlano()), QString::fromUtf8(familia.legenda).trimmed())
                             .arg(familia.numero));
    }
    return texto;
}

QString consulta(IPCASP& pcasp, const FamiliaContaCorrente& familia, const QString& lancamentos) {
    const QString s = fragmento(pcasp, familia, "S");
    const QString g = fragmento(pcasp, familia, "G");
    const QString codigo = QString::fromLatin1(kCodigoDaConta);
    const QString soma = QString::fromLatin1(kSoma);
    // The code expression stands in the select, the filter and the grouping, and must be identical
    // in all three. The "S" columns must be covered by "G", or the database refuses the grouping.
    return "SELECT CONDIA_VRX.SEQ_KESTRO, CASE WHEN " + soma + " >= 0 THEN '2' ELSE '1' END AS TIPONATULANCAMENTO, " +
           codigo + " AS ESPECIFIC, " + soma + " AS VALOR, " + s + " FROM (" + lancamentos +
           ") LANCAMENTOS"
           " INNER JOIN CONDIA_VRX ON CONDIA_VRX.SEQ_KESTRO = LANCAMENTOS.SEQ_KESTRO"
           " INNER JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO"
           " WHERE " +
           codigo +
           " = ?"
           " GROUP BY CONDIA_VRX.SEQ_KESTRO, " +
           codigo + ", " + g + " ORDER BY CONDIA_VRX.SEQ_KESTRO, " + g;
}

}  // namespace

CondicaoLinhas ConsultaDoCodigo(IPCASP& pcasp, const FamiliaContaCorrente& familia, const QString& codigo,
                                const CondicaoLinhas& lancamentos) {
    QVariantList parametros = lancamentos.parametros;
    // Appended last because the filter's marker comes after those inside the subselect.
    parametros << codigo;
    return {consulta(pcasp, familia, lancamentos.sql), parametros};
}

ItensDoCodigo::ItensDoCodigo(Connection& conexao, IPCASP& pcasp, const FamiliaContaCorrente& familia,
                             const QString& codigo, const CondicaoLinhas& lancamentos) {
    const CondicaoLinhas q = ConsultaDoCodigo(pcasp, familia, codigo, lancamentos);
    linhas_ = conexao.query(q.sql, q.parametros);
}

// An entry without rows gives an empty range, both ends equal. The cursor passes the rows it
// returns, so asking again for the same entry also gives an empty range.
std::pair<int, int> ItensDoCodigo::daEntrada(int seq) {
    while (proxima_ < linhas_.rowCount() && linhas_.value(proxima_, 0).toInt() < seq) ++proxima_;
    const int primeira = proxima_;
    while (proxima_ < linhas_.rowCount() && linhas_.value(proxima_, 0).toInt() == seq) ++proxima_;
    return {primeira, proxima_};
}

}  // namespace vrx
