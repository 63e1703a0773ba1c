// TAnexoIX prints the list's "ANEXO VIII"; its name keeps the court's number, annex 09.
#include "annexes/AnexoIX.h"

#include "common/dm.h"

namespace vrx {

// Lists the payments of one month, with their totals, from a query assembled anew at each opening.
// The constructor defines the page once, leaving room for a TIPO line above the headings. abre
// then reads the shared selection, adds the kind, link and entity conditions to the SQL and hands
// text and parameters to AnexoLista; Imprime does the same before printing. PagamentosSemRateio
// stands apart from the report and counts, over the same month, payments it does not show.
const DescricaoAnexo kAnexoIX{"ANEXO VIII", "Relação de Pagamentos Realizados", PapelCartaDeitado()};

// Neither abre nor Imprime shows this text or runs the count; printing goes ahead whatever
// PagamentosSemRateio answers.
const char* const kMensagemSemRateio =
    "Foram encontrados alguns pagamentos sem especificação do empenho!\r"
    "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
    "\"6-Efetuar Rateio dos cheques p/ empenhos\"!";

namespace {

const char* const kData = "dd/mm/yyyy";

// The field names must match the aliases of kSqlPagamentos. A column's x must clear the one before
// it: DTPAG starts at 96, past DESCO's end at 67 + 24 = 91.
const ColunaAnexo kColunas[] = {
    {"NEMPG", 0, 20, {"Nº do", "Empenho"}, "NEMPG"},
    {"DATAE", 21, 18, {"Data do", "Empenho"}, "DATAE", kData},
    {"VAPAG", 40, 26, {"Valor Pago", ""}, "VAPAG", kMascaraValor, Qt::AlignRight, true},
    {"DESCO", 67, 24, {"Descontos", ""}, "DESCO", kMascaraValor, Qt::AlignRight, true},
    {"DTPAG", 96, 18, {"Data do", "Pagamento"}, "DTPAG", kData},
    {"CONTA", 115, 22, {"Conta", "Pagadora"}, "CONTA"},
    {"NROCHEQUE", 138, 22, {"Nº do", "Documento"}, "NROCHEQUE"},
    {"NOME", 161, 98.4, {"Credor", ""}, "NOME"},
};

// A document named "DESCON..." is the withholding itself: its discount
// would count twice.
const char* const kSqlPagamentos =
    "SELECT DP.NEMPG, DP.DATAE, CAST(RP.DTLAN AS DATE) AS DTPAG, RP.CONTA, RP.CHEQN AS NROCHEQUE, DP.PROC,"
    " DF.NOME, SUM(RP.VALOR) AS VAPAG,"
    " CASE WHEN UPPER(RP.CHEQN) STARTING WITH 'DESCON' THEN 0 ELSE SUM(RP.DESCO) END AS DESCO"
    " FROM RATEIO_PAGAMENTO RP"
    " INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP"
    " INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA"
    " INNER JOIN DESFOR DF ON DF.CODIF = DP.CODIF"
    " WHERE DD.FICHA IS NOT NULL AND CAST(RP.DTLAN AS DATE) BETWEEN :INICIO AND :FIM";

// Kept apart from the select because abre puts the conditions between the two. CHEQN has to be
// grouped since the DESCO case tests it outside a SUM. Allocations of 100 and 50 that agree on all
// these columns come out as one line of 150.
const char* const kAgrupamento =
    " GROUP BY DP.NEMPG, DP.DATAE, CAST(RP.DTLAN AS DATE), RP.CONTA, RP.CHEQN, DP.PROC, DF.NOME"
    " ORDER BY DP.NEMPG, RP.CHEQN";

const char* const kSqlSemRateio =
    "SELECT COUNT(*) AS N FROM DESSUB DS"
    " INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP"
    " WHERE DS.DTPAG BETWEEN :INICIO AND :FIM AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO RP"
    "  WHERE RP.PKEMP = DS.PKEMP AND RP.NUMSUB = DS.NUMSUB)";

// The kind line and condition of each choice; with both or neither
// ticked every payment is listed without a kind line.
struct Tipo {
    const char* rotulo;
    const char* condicao;
};

Tipo tipoDe(bool orcamentaria, bool extra) {
    // Empty strings add nothing to the WHERE. The other conditions open with a space and AND
    // because abre simply concatenates them.
    if (orcamentaria == extra) return {"", ""};
    return orcamentaria ? Tipo{"ORÇAMENTÁRIA", " AND DD.EXTRA = 'N'"}
                        : Tipo{"EXTRA ORÇAMENTÁRIA", " AND DD.EXTRA = 'S'"};
}

// Counts back from the end: for 31 March, 1 - 31 = -30 days gives 1 March. The period's own start
// is not read, so DtFim alone decides the month.
QDate primeiroDia(const PeriodoAnexo& p) { return p.DtFim.addDays(1 - p.DtFim.day()); }

}  // namespace

TAnexoIX::TAnexoIX(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : contexto_(contexto), anexo_(contexto, kAnexoIX, portal) {
    ReportSection secao = anexo_.secao(kColunas, "Total Geral", 5);
    secao.pageHeader.add(ReportElement::parameter(
                             "TIPO", {0, ImpressaoAnexo::alturaCabecalho(), anexo_.impressao().largura(), 4}, "TIPO")
                             .align(Qt::AlignHCenter)
                             .withFont({8, true}));
    anexo_.define(std::move(secao));
}

void TAnexoIX::abre(bool orcamentaria, bool extra) {
    const SelecaoAnexo& s = contexto_.selecao;
    const Tipo tipo = tipoDe(orcamentaria, extra);
    QVariantMap params{{"INICIO", primeiroDia(s.Periodo)}, {"FIM", s.Periodo.DtFim}};
    // The two Condicao functions also insert their values into params, so the text must be
    // complete before params is passed on.
    const QString sql = kSqlPagamentos + QString(tipo.condicao) +
                        CondicaoVinculo(s, "DP.VINGRUPO", "DP.VINCODIGO", params) +
                        CondicaoEntidade(s, "DD.EMPRESA", params) + kAgrupamento;
    anexo_.relatorio().setParameter("TIPO", tipo.rotulo);
    anexo_.abre(sql, params);
}

QString TAnexoIX::Imprime(bool orcamentaria, bool extra) {
    abre(orcamentaria, extra);
    return anexo_.imprime();
}

// Takes no kind, link or entity filter, so the count is wider than a narrowed list. COUNT without
// GROUP BY yields one row even when nothing matches, which makes row 0 readable.
int PagamentosSemRateio(Connection& conexao, const PeriodoAnexo& periodo) {
    return conexao.query(kSqlSemRateio, QVariantMap{{"INICIO", primeiroDia(periodo)}, {"FIM", periodo.DtFim}})
        .value(0, "N")
        .toInt();
}

}  // namespace vrx
