/*
 * Describes three record types that share one pattern: a query, the checks on its rows and the
 * elements built from them. Each query is assembled in pieces, and a common helper adds the
 * insertion date condition outside January. Parameters are positional, so text and values must be
 * appended together and in the same order. Free texts are cleaned and then cut to the length of
 * their element.
 */
#include "common/funcoes_vrx.h"
#include "export/cadastros/Registros.h"

// Budget units, programs and actions: in January all of them, in the other
// months those inserted during the month.
namespace vrx::cadastros {

namespace {

// " AND <coluna> BETWEEN <first day> AND <last day>" outside January.
void inseridosNoMes(Consulta& consulta, const ContextoExecucao& c, const QString& ligacao, const QString& coluna) {
    // The caller passes " AND" when its SELECT already has a WHERE, and " WHERE" when it has none.
    // The condition lands at the end of the text built so far, so the call must come before the
    // next UNION. A NULL insertion date fails BETWEEN, so such a row appears only in January.
    if (!c.janeiro()) consulta.mais(ligacao + " (" + coluna + " BETWEEN ? AND ?)", {c.dtIni, c.dtFim});
}

// Each SELECT using this fragment must name TABUNIDADE as T and go on with another column, because
// the text ends in a comma. The default name also serves a left join that finds no unit.
const char* const kNomeUnidade = " COALESCE(SUBSTRING(T.NOME FROM 1 FOR 60), 'UNIDADE ORÇAMENTARIA') AS NOME,";

// The units of the budget sheets, the previous units of commitments and
// of the payables still outstanding, and in January the units the
// entities report under; EXISTE tells whether the unit is in this year's
// table.
Consulta consultaUnidades(const ContextoExecucao& c) {
    Consulta q;
    // The column names of the union come from its first SELECT, so UNIDADE, NOME and EXISTE are
    // named there and the later ones only keep the same order.
    q.mais("SELECT DISTINCT UNIDADE, NOME, EXISTE FROM (");
    q.mais("SELECT T.CODLO AS UNIDADE,")
        .mais(kNomeUnidade)
        .mais(
            " 1 AS EXISTE"
            " FROM TABUNIDADE T JOIN DESDIS D ON D.CODLO = T.CODLO JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
            " WHERE D.EXTRA = 'N' AND COALESCE(T.CODLO, '') <> ''");
    inseridosNoMes(q, c, " AND", "T.DT_INSERIR");
    // The test on E.EMPRESA makes both left joins act as inner ones: a commitment without a budget
    // sheet, or whose sheet has no entity, brings no unit.
    q.mais(" UNION SELECT P.CODLO_ANT,")
        .mais(kNomeUnidade)
        .mais(
            " 1"
            " FROM DESPES P JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT"
            " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
            " WHERE E.EMPRESA IS NOT NULL AND COALESCE(P.CODLO_ANT, '') <> ''");
    // The date tested is the unit's insertion, not the commitment's.
    inseridosNoMes(q, c, " AND", "T.DT_INSERIR");
    // The only SELECT that can give EXISTE = 0, since the others join TABUNIDADE strictly. Its
    // procedure parameter precedes the dates added below: in March the whole query binds seven
    // values, two for each of the three date conditions and one here; in January it binds this one
    // alone.
    q.mais(" UNION SELECT P.CODLO_ANT,")
        .mais(kNomeUnidade)
        .mais(
            " IIF(T.CODLO IS NULL, 0, 1)"
            " FROM CALCULA_APAGAR(?) C JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES P ON P.PKEMP = C.PKEMP"
            " LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
            " WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND COALESCE(P.CODLO_ANT, '') <> ''",
            {c.dtIni});
    // Outside January this also drops the units missing from TABUNIDADE, whose T.DT_INSERIR is
    // NULL, so EXISTE = 0 reaches the checks only in January.
    inseridosNoMes(q, c, " AND", "T.DT_INSERIR");
    if (c.janeiro())
        q.mais(" UNION SELECT T.CODLO,")
            .mais(kNomeUnidade)
            .mais(
                " 1"
                " FROM TABEMPRESA E JOIN TABUNIDADE T ON T.CODLO = E.CODLO_VRX WHERE COALESCE(E.CODLO_VRX, '') <> ''");
    // Closes the parenthesis opened by the outer SELECT, so any further UNION must be added before
    // it.
    return q.mais(")");
}

// The first `n` characters of a free text, cleaned and on one line.
QString textoLimpo(const Linha& l, const QString& coluna, int n) {
    // The cut comes last, so that the limit counts characters of the cleaned text; a shorter text
    // is kept whole.
    return RemoveQuebraLinha(LimpaTexto(l.texto(coluna))).left(n);
}

}  // namespace

// EXISTE serves only the first check and is not written out. The name, already cut to 60 by the
// query, is cut again to 50 after cleaning.
Registro UnidadeOrcamentaria() {
    return {
        .numero = 2,
        .legenda = "2. UNIDADE ORCAMENTARIA",
        .linhaStatus = "UnidadeOrcamentaria",
        .elemento = "UnidadeOrcamentaria",
        .tipoErro = "UNIDADE ORCAMENTARIA",
        .consulta = consultaUnidades,
        .chave = "UNIDADE",
        .verificacoes =
            {
                {.falha = [](const Linha& l) { return !l.vazio("UNIDADE") && l.texto("EXISTE") == "0"; },
                 .erro = "CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL",
                 .solucao = "ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"},
                VerificaVazio("UNIDADE", "CODIGO DA UNIDADE ORCAMENTARIA INVALIDO",
                              "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"),
            },
        .filhos =
            {
                filho::campo("codigoUnidOrcamentaria", "UNIDADE", 6),
                Filho<LinhaRegistro>{.elemento = "nomeUnidOrcamentaria",
                                     .valor = [](const Linha& l) { return LimpaTexto(l.texto("NOME")).left(50); }},
            },
    };
}

Registro Programas() {
    return {
        .numero = 3,
        .legenda = "3. PROGRAMAS",
        .linhaStatus = "Programas",
        .elemento = "Programa",
        .tipoErro = "PROGRAMAS",
        .consulta =
            [](const ContextoExecucao& c) {
                // The left join keeps programs that have no row in PPATABPROGRAMAS. DISTINCT
                // merges only rows equal in all three columns, so a program with two different
                // objectives comes twice.
                Consulta q{
                    "SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS"
                    " FROM TABPROGRAMA A LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA",
                    {}};
                // The base query has no WHERE, so the date condition has to open one.
                inseridosNoMes(q, c, " WHERE", "A.DT_INSERIR");
                return q;
            },
        .chave = "PROGRAMA",
        .verificacoes = {VerificaVazio("NOME", "DENOMINACAO DO PROGRAMA INVALIDO",
                                       "INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS")},
        .filhos =
            {
                filho::campo("codigoPrograma", "PROGRAMA", 4),
                Filho<LinhaRegistro>{.elemento = "denominacaoPrograma",
                                     .valor = [](const Linha& l) { return textoLimpo(l, "NOME", 69); }},
                Filho<LinhaRegistro>{.elemento = "descricaoObjePrograma",
                                     .valor =
                                         [](const Linha& l) {
                                             const QString objetivos = textoLimpo(l, "OBJETIVOS", 149);
                                             // Tested after cleaning, so a text that cleaning
                                             // leaves empty gets the default too.
                                             return objetivos.isEmpty() ? QStringLiteral("NADA INFORMADO") : objetivos;
                                         }},
            },
    };
}

Registro Acao() {
    return {
        .numero = 4,
        .legenda = "4. AÇÃO",
        .linhaStatus = "Acao",
        .elemento = "Acao",
        .tipoErro = "ACAO",
        .consulta =
            [](const ContextoExecucao& c) {
                // Types 1 and 2 keep their code, 3 and 4 both become 0, and another value or NULL
                // gives an empty text. An action with three DESORC rows is repeated three times by
                // the join and folded back into one by DISTINCT.
                Consulta q{
                    "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME,"
                    " TRIM(CASE TABPROJATIV.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '0'"
                    " WHEN '4' THEN '0' ELSE '' END) AS TIPO"
                    " FROM TABPROJATIV LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV",
                    {}};
                // The column carries its table name because the query joins two tables.
                inseridosNoMes(q, c, " WHERE", "TABPROJATIV.DT_INSERIR");
                return q;
            },
        .chave = "PROJATIV",
        .verificacoes = {VerificaVazio("NOME", "DENOMINACAO DA ACAO INVALIDA",
                                       "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA")},
        .filhos =
            {
                filho::campo("codigoAcao", "PROJATIV", 4),
                Filho<LinhaRegistro>{.elemento = "denominacaoAcao",
                                     .valor = [](const Linha& l) { return textoLimpo(l, "NOME", 69); }},
                filho::texto("tipoAcao", "TIPO"),
            },
    };
}

}  // namespace vrx::cadastros
