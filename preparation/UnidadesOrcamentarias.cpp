/*
 * Builds one SQL statement, with its parameters, that gathers the budget units of a year from
 * several sources joined by UNION. The variant picks how the name is written and whether the
 * entities' units are added. The caller gets text and values and runs the query itself; only
 * AnoDoCliente reads from the database here, to give the year.
 */
#include "preparation/UnidadesOrcamentarias.h"

#include "common/dm.h"

namespace vrx {

namespace {

const char* const kNomePesquisa =
    "CAST(COALESCE(SUBSTRING(T.NOME FROM 1 FOR 60), 'UNIDADE ORÇAMENTARIA') AS VARCHAR(60))";
const char* const kNomeSimples = "CAST(SUBSTRING(T.NOME FROM 1 FOR 60) AS VARCHAR(60))";

// %1 the unit's name, %2 the filter.
const char* const kSql =
    "SELECT CAST(T.CODLO AS VARCHAR(10)) AS UNIDADE, %1 AS NOME FROM TABUNIDADE T"
    " WHERE COALESCE(TRIM(T.CODLO), '') <> ''"
    " AND EXISTS (SELECT 1 FROM DESDIS D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
    " WHERE D.CODLO = T.CODLO AND D.EXTRA = 'N')%2"
    " UNION"
    " SELECT CAST(P.CODLO_ANT AS VARCHAR(10)), %1 FROM DESPES P"
    " JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT"
    " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
    " WHERE COALESCE(TRIM(P.CODLO_ANT), '') <> ''%2"
    " UNION"
    " SELECT CAST(P.CODLO_ANT AS VARCHAR(10)), %1 FROM CALCULA_APAGAR(CAST(:INICIO_ANO AS DATE)) C"
    " JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES P ON P.PKEMP = C.PKEMP"
    " LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT"
    " WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND COALESCE(TRIM(P.CODLO_ANT), '') <> ''%2";

// %1 the unit's name, %2 the entities' units condition.
const char* const kSqlEntidades =
    " UNION"
    " SELECT CAST(T.CODLO AS VARCHAR(10)), %1 FROM TABEMPRESA E"
    " JOIN TABUNIDADE T ON T.CODLO = E.CODLO_VRX"
    " WHERE COALESCE(TRIM(T.CODLO), '') <> ''%2";

// Goes into the entities' part only, where T is the TABUNIDADE row being tested.
const char* const kComGestor =
    " AND EXISTS (SELECT 1 FROM VRXQZ_GESTOR G JOIN VRXQZ_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG"
    " WHERE G.UNIDADE = T.CODLO)";

}  // namespace

CondicaoSql SqlUnidadesOrcamentarias(const QString& ano, const CondicaoSql& filtro, VarianteUnidades variante) {
    const bool todas = variante == VarianteUnidades::CadastroParaTodas;
    const QString nome = todas ? kNomeSimples : kNomePesquisa;
    CondicaoSql c;
    // Both values go in with a single arg call, so a percent sign inside the filter is not read as
    // a placeholder. The filter text must start with its own space, since only " AND" is put
    // before it.
    c.texto = QString(kSql).arg(nome, filtro.texto.isEmpty() ? QString() : " AND" + filtro.texto);
    if (variante != VarianteUnidades::Numeracao) c.texto += QString(kSqlEntidades).arg(nome, todas ? kComGestor : "");
    c.texto += " ORDER BY 1";
    c.parametros = filtro.parametros;
    // With "2024 " as the year the value is "01.01.2024", which the statement casts to a date.
    c.parametros.insert("INICIO_ANO", QString("01.01.%1").arg(ano.trimmed()));
    return c;
}

QString AnoDoCliente(Tdm& dm) {
    dm.qrCliente.close();
    dm.qrCliente.open();
    return dm.qrCliente.fieldByName("MEXER").asString().trimmed();
}

}  // namespace vrx
