/*
 * Describes the January budget record as data: one query, the checks on its row and the elements
 * written from it. The query gathers the PPA, LDO and LOA laws with the year's totals into a
 * single row. Checks and elements both find their values by column alias, so an alias renamed in
 * the SQL has to be renamed in each place that reads it. When no plan law exists the query gives
 * no row, and the handler for that case logs one error under the code "0".
 */
#include "common/funcoes_vrx.h"
#include "export/cadastros/Registros.h"

namespace vrx::cadastros {

namespace {

// One row, and only when the plan law exists; the budget law is published
// with the plan law. NULL sums are written as zero.
const char* const kSql =
    "SELECT FIRST 1 C.MEXER AS ANO, P.DTPUBL AS DTPUBLICA_LOA, O.PERCE AS PERC_LOA, O.LEI AS NUMEO_LOA,"
    " L.DTPUBL AS DTPUBLICA_LDO, L.LEI AS LEI_LDO, P.LEI AS LEI_PPA, P.DTPUBL AS DTPUBLICA_PPA,"
    " A.LEI AS ALT_LEI_PPA, A.DTPUBL AS ALT_DTPUBLICA_PPA,"
    " (SELECT SUM(D.DOTAC) FROM DESDIS D) AS DESPESA_FIXADA,"
    " (SELECT SUM(R.TOTOR) FROM RECDIS R) AS RECEITA_PREVISTA"
    " FROM PPA_CADASTRO P"
    " LEFT JOIN (SELECT FIRST 1 MEXER FROM CADCLI) C ON 1 = 1"
    " LEFT JOIN (SELECT FIRST 1 LEI, PERCE FROM PARAMORC) O ON 1 = 1"
    " LEFT JOIN (SELECT FIRST 1 LEI, DTPUBL FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO') L ON 1 = 1"
    " LEFT JOIN (SELECT FIRST 1 LEI, DTPUBL FROM PPA_CADASTRO WHERE TIPO_LANC = 'AL' AND MODULO = 'ALT') A ON 1 = 1"
    " WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA'";

// Shared by both LDO checks and by the error logged when the query finds no row.
const QString kSolucaoLdo = "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO";
const QString kSolucaoPpa = "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA";
// Without an alteration law the left join still keeps the row and leaves both ALT_ columns NULL,
// which is what the two checks using this text look at.
const QString kSolucaoAlteracao = "INFORME NO MODULO PPA/LDO MENU ALTERAÇÕES";

// Builds a check that fails when DataValida rejects the date in the given column. The lambda
// copies the column name because it runs after this function has returned, when a reference to the
// argument could be dangling.
Verificacao dataInvalida(const QString& coluna, const QString& erro, const QString& solucao) {
    return {
        .falha = [coluna](const Linha& l) { return !DataValida(l.data(coluna)); }, .erro = erro, .solucao = solucao};
}

}  // namespace

Registro Orcamento() {
    // Designated initializers must follow the order in which Registro declares its fields, so a
    // new field goes in its declared place, not at the end.
    return {
        .numero = 1,
        .legenda = "1. ORCAMENTO",
        .linhaStatus = "Orcamento",
        .elemento = "Orcamento",
        .tipoErro = "ORÇAMENTO",
        .quando = Registro::Quando::SoJaneiro,
        .consulta =
            [](const ContextoExecucao&) {
                // The SQL has no placeholders, hence the empty parameter list and the unnamed
                // context. The two sums cover DESDIS and RECDIS whole, whichever entity was
                // chosen.
                return Consulta{kSql, {}};
            },
        .verificacoes =
            {
                dataInvalida("DTPUBLICA_LOA", "DATA DA PUBLICAÇÃO DA LOA",
                             "INFORME NO MODULO PPA/LDO MENU LEI DO PPA, DATA DA LEI"),
                VerificaVazio("PERC_LOA", "PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO DA LOA INVALIDO",
                              "INFORME NO MODULO ORÇAMENTO MENU PARAMETROS, Nº DA LEI"),
                VerificaVazio("NUMEO_LOA", "NUMERO DA LOA INVALIDO", kSolucaoPpa),
                dataInvalida("DTPUBLICA_LDO", "DATA DE PUBLICAÇÃO DA LDO INVALIDA", kSolucaoLdo),
                VerificaVazio("LEI_LDO", "NUMERO DA LDO INVALIDO", kSolucaoLdo),
                VerificaVazio("LEI_PPA", "NUMERO DA LEI ORCAMENTARIA INVALIDO", kSolucaoPpa),
                dataInvalida("DTPUBLICA_PPA", "DATA DE PUBLICAÇÃO DO PPA INVALIDA", kSolucaoPpa),
                VerificaVazio("ALT_LEI_PPA", "NUMERO DA LEI DE ALTERAÇÃO DO PPA INVALIDO", kSolucaoAlteracao),
                dataInvalida("ALT_DTPUBLICA_PPA", "DATA DE PUBLICAÇÃO DA ALTERAÇÃO DO PPA INVALIDA", kSolucaoAlteracao),
            },
        .filhos =
            {
                filho::texto("anoVigeLoa", "ANO"),
                filho::data("dataPublLoa", "DTPUBLICA_LOA"),
                filho::numero("percentualAutoSuplLoa", "PERC_LOA"),
                Filho<LinhaRegistro>{.elemento = "numeroLoa",
                                     .valor =
                                         [](const LinhaRegistro& l) {
                                             // The year is appended after the law number is
                                             // formatted to 6, so it is not part of that width:
                                             // for 2024 the value ends in "2024". The lambda takes
                                             // a LinhaRegistro because the year comes from its
                                             // context.
                                             return FormataCampoXml(l.texto("NUMEO_LOA"), 6) +
                                                    l.contexto().AnoExercicio;
                                         }},
                filho::data("dataPublLdo", "DTPUBLICA_LDO"),
                filho::numeroAno("numeroLdo", "LEI_LDO"),
                filho::numeroAno("numeroLeiPpa", "LEI_PPA"),
                filho::data("dataPublPpa", "DTPUBLICA_PPA"),
                filho::numeroAno("numeroLeiAltePpa", "ALT_LEI_PPA"),
                filho::data("dataPublAltePpa", "ALT_DTPUBLICA_PPA"),
                filho::valor("valorRecePrevista", "RECEITA_PREVISTA"),
                filho::valor("valorDespFixada", "DESPESA_FIXADA"),
            },
        .semLinhas = [](EscritaRegistro& e) { e.erro("0", "CADASTRO NÃO ENCONTRADO", kSolucaoLdo); },
    };
}

}  // namespace vrx::cadastros
