#include "common/funcoes_vrx.h"
#include "export/empenhos/Registros.h"
#include "platform/Connection.h"

// Amounts withheld when commitments and payables carried over were paid:
// the month's revenue entries tied to a liquidation, one element per
// payment and withholding type.
namespace vrx::empenhos {

namespace {

// The revenue entries of the month with their commitment, revenue sheet,
// liquidation and payment order; an annulled liquidation reaches the
// payment of the one it annuls.
const QString kOrigem =
    " FROM RECEIT A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESFOR F ON F.CODIF = B.CODIF"
    " JOIN DESDIS C ON C.FICHA = B.FICHA JOIN RECDIS D ON D.FICHA = A.FICHA"
    " JOIN SUBORD O ON O.PKEMP = A.PKEMP AND O.NUMSUB = A.NUMSUB JOIN ORDPAG P ON P.ORDPG = O.ORDPG"
    " LEFT JOIN DESSUB Q ON Q.PKEMP = O.PKEMP AND Q.NUMSUB = O.NUMSUB"
    " LEFT JOIN SUBORD OA ON OA.PKEMP = Q.PKEMP AND OA.NUMSUB = Q.NUMSUBA LEFT JOIN ORDPAG PA ON PA.ORDPG = OA.ORDPG"
    " WHERE A.DTLAN BETWEEN ? AND ? AND A.VAREC > 0";

const QString kPagamento = "IIF(A.VAREC < 0, PA.ORDPGSEQ, P.ORDPGSEQ) AS PAGAMENTO";

// "1" and "2" for the two taxes the court names by their revenue codes,
// "5" for any other withholding.
const QString kTipo =
    "CASE SUBSTRING(D.CODRE FROM 1 FOR 7) WHEN '1113.05' THEN '1' WHEN '1112.04' THEN '2' ELSE '5' END AS TIPO";

// The sheets of each record type: the budget's, and the payables'.
const QString kFichaOrcamentaria = "C.EXTRA = 'N'";
const QString kFichaRestos = "C.BALCO LIKE '3211%'";

// The month's withholdings that the joins above leave out: the commitment
// or the revenue sheet is missing, the commitment lost its creditor, or the
// liquidation has no payment order yet. %1 chooses the record type's.
const QString kDeixadas =
    "SELECT DISTINCT B.NEMPG, A.PKEMP, A.NUMSUB, B.PKEMP AS TEM_EMPENHO, D.FICHA AS TEM_FICHA,"
    " F.CODIF AS TEM_CREDOR, O.ORDPG"
    " FROM RECEIT A LEFT JOIN DESPES B ON B.PKEMP = A.PKEMP LEFT JOIN DESFOR F ON F.CODIF = B.CODIF"
    " LEFT JOIN DESDIS C ON C.FICHA = B.FICHA LEFT JOIN RECDIS D ON D.FICHA = A.FICHA"
    " LEFT JOIN SUBORD O ON O.PKEMP = A.PKEMP AND O.NUMSUB = A.NUMSUB LEFT JOIN ORDPAG P ON P.ORDPG = O.ORDPG"
    " WHERE A.DTLAN BETWEEN ? AND ? AND A.VAREC > 0 AND A.PKEMP IS NOT NULL"
    " AND (B.PKEMP IS NULL OR D.FICHA IS NULL OR F.CODIF IS NULL OR P.ORDPG IS NULL) AND (%1)";

const QString kNaoEnviada = "RETENÇÃO NÃO ENVIADA: ";
const QString kSolucaoOrdem = "INFORME NO MODULO CONTAS MENU \"CONTA CORRENTE\", 6-ORDEM DE PAGAMENTO";
const QString kSolucaoReferencia = "CORRIJA A RECEITA DA RETENÇÃO NO MODULO CONTAS E GERE NOVAMENTE!";

// What keeps a withholding out of the file, in the order it is looked for.
std::pair<QString, QString> faltaDaRetencao(const Linha& l) {
    if (l.vazio("TEM_EMPENHO")) return {"EMPENHO NÃO CADASTRADO", kSolucaoReferencia};
    if (l.vazio("TEM_FICHA")) return {"FICHA DE RECEITA NÃO CADASTRADA", kSolucaoReferencia};
    if (l.vazio("TEM_CREDOR")) return {"CREDOR DO EMPENHO NÃO CADASTRADO", kSolucaoCredor};
    const QString liquidacao = "LIQUIDAÇÃO [" + l.texto("NUMSUB") + "]";
    if (l.vazio("ORDPG")) return {liquidacao + " SEM ORDEM DE PAGAMENTO", kSolucaoOrdem};
    return {liquidacao + " COM ORDEM DE PAGAMENTO [" + l.texto("ORDPG") + "] NÃO CADASTRADA", kSolucaoOrdem};
}

// Whether a record type also logs the withholdings whose commitment is
// missing: no sheet tells a commitment's from a payable's, so the
// commitments' record logs them, for the entities of their revenue sheet.
enum class SemEmpenho { Registra, Ignora };

// Logs, under the commitment (its key when it is missing), each
// withholding of the record type's sheets that its query cannot reach.
std::function<void(EscritaRegistro&)> registraDeixadas(const QString& condicaoFicha, SemEmpenho semEmpenho) {
    return [condicaoFicha, semEmpenho](EscritaRegistro& e) {
        const ContextoExecucao& c = e.arquivo.contexto;
        QString condicao = condicaoFicha + c.FILTRO_EMPRESA("C.EMPRESA");
        if (semEmpenho == SemEmpenho::Registra)
            condicao = "(" + condicao + ") OR (B.PKEMP IS NULL" + c.FILTRO_EMPRESA("D.EMPRESA") + ")";
        const SqlResult r = e.arquivo.conexao.query(kDeixadas.arg(condicao) + " ORDER BY 1, 2, 3", {c.dtIni, c.dtFim});
        for (int i = 0; i < r.rowCount(); ++i) {
            const Linha l(r, i);
            const auto [erro, solucao] = faltaDaRetencao(l);
            e.erro(l.vazio("TEM_EMPENHO") ? l.texto("PKEMP") : l.texto("NEMPG"), kNaoEnviada + erro, solucao);
        }
    };
}

}  // namespace

Registro Retencao() {
    return {
        .numero = 16,
        .legenda = "16. RETENCAO DE EMPENHOS",
        .linhaStatus = "Retencao",
        .elemento = "Retencao",
        .tipoErro = "RETENÇÃO DE EMPENHOS",
        .consulta =
            [](const ContextoExecucao& c) {
                return Consulta{QString("SELECT DISTINCT C.CODLO AS UNIDADE, B.NEMPG, %1, O.NUMSUB AS LIQUIDACAO, %2,"
                                        " SUM(A.VAREC) AS VAREC")
                                        .arg(kPagamento, kTipo) +
                                    kOrigem + " AND " + kFichaOrcamentaria,
                                {c.dtIni, c.dtFim}}
                    .mais(c.FILTRO_EMPRESA("C.EMPRESA"))
                    .mais(" GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5");
            },
        .filhos =
            {
                filho::campo("codigoUnidOrcamentaria", "UNIDADE", 6),
                NumeroEmpenho("numeroEmpenho"),
                Filho<LinhaRegistro>{.elemento = "numeroDocuLiquOuPagamento",
                                     .valor =
                                         [](const Linha& l) {
                                             return FormataCampoXml(l.vazio("PAGAMENTO") ? "1" : l.texto("PAGAMENTO"),
                                                                    6);
                                         }},
                filho::texto("tipoRetencao", "TIPO"),
                filho::fixo("tipoOrigRetencao", "2"),
                filho::valor("valorRetencao", "VAREC"),
            },
        .antes = registraDeixadas(kFichaOrcamentaria, SemEmpenho::Registra),
    };
}

Registro RetencaoRestos() {
    return {
        .numero = 18,
        .legenda = "18. RETENÇÃO RESTOS ",
        .linhaStatus = "RetencaoRP",
        .elemento = "RetencaoRP",
        .tipoErro = "RETENÇÃO DE RESTOS",
        .consulta =
            [](const ContextoExecucao& c) {
                return Consulta{
                    QString("SELECT DISTINCT B.CODLO_ANT AS UNIDADE, B.NEMPG, %1, B.DATAE, %2,"
                            " IIF(C.RPROC = 'S', '1', IIF(%3 AND COALESCE(B.ANO_RESTO, '') >= '2013', '3', '2'))"
                            " AS TIPO_RP, SUM(A.VAREC) AS VAREC")
                            .arg(kPagamento, kTipo, RegraTipo3("B")) +
                        kOrigem + " AND " + kFichaRestos,
                    {c.dtIni, c.dtFim}}
                    .mais(c.FILTRO_EMPRESA("C.EMPRESA"))
                    .mais(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6");
            },
        .filhos =
            {
                filho::campo("codigoUnidOrcamentaria", "UNIDADE", 6),
                AnoEmissao("anoEmisRp"),
                NumeroEmpenho("numeroEmpenho"),
                filho::texto("tipoRestPagar", "TIPO_RP"),
                filho::campo("numeroDocuLiquOuPagamento", "PAGAMENTO", 6),
                filho::texto("tipoRetencao", "TIPO"),
                filho::fixo("tipoOrigRetencao", "2"),
                filho::valor("valorRetencao", "VAREC"),
            },
        .antes = registraDeixadas(kFichaRestos, SemEmpenho::Ignora),
    };
}

}  // namespace vrx::empenhos
