// TFAnexoVI prints the list's "ANEXO V"; its name keeps the court's number, annex 06.
#include "annexes/FAnexoVI.h"

#include "annexes/AnexoLista.h"
#include "annexes/ColunasAnexo.h"
#include "common/dm.h"

namespace vrx {

const DescricaoAnexo kAnexoVI{"ANEXO V", "Demonstrativo da Execução da Despesa Orçamentária", PapelCartaDeitado()};

namespace {

// The sheets DD of the line's classification.
const char* const kMesmaClassificacao =
    "DD.CODLO = XX.CODLO AND DD.FUNCAO = XX.FUNCAO AND DD.SUBFUNCAO = XX.SUBFUNCAO AND DD.PROGRAMA = XX.PROGRAMA"
    " AND DD.PROJATIV = XX.PROJATIV AND DD.CATEC = XX.CATEC";

// One amount of a line: what it sums, from where, under which condition.
// :INICIO is 1 January of the exercise year, :DTINI and :DTFIM the month's
// first and last day: months of other years never count.
struct Movimento {
    // The alias of the subselect; calculaLinha and kColunas find the amount by this name.
    const char* coluna;
    const char* valor;
    // Must bring in DESDIS under the alias DD, because kMesmaClassificacao and several conditions
    // refer to it.
    const char* origem;
    const char* condicao;
};

// The ANT amounts stop before :DTINI and the MES amounts start on it, so they can be added without
// counting a day twice; for January the ANT range is empty and gives zero. The ACU amounts run
// from :INICIO through the month and already contain it, so they must not be added to MES. Entries
// below zero are summed apart and keep their minus sign. Payments cast DTLAN to a date so that a
// time of day on the last day does not push them outside the range.
const Movimento kMovimentos[] = {
    {"SUPLEPOSANT", "S.VALOR", "DESALD S INNER JOIN DESDIS DD ON DD.FICHA = S.FICHA",
     "S.VALOR > 0 AND S.DTLAN >= :INICIO AND S.DTLAN < :DTINI"},
    {"SUPLENEGANT", "S.VALOR", "DESALD S INNER JOIN DESDIS DD ON DD.FICHA = S.FICHA",
     "S.VALOR < 0 AND S.DTLAN >= :INICIO AND S.DTLAN < :DTINI"},
    {"SUPLEPOSMES", "S.VALOR", "DESALD S INNER JOIN DESDIS DD ON DD.FICHA = S.FICHA",
     "S.VALOR > 0 AND S.DTLAN BETWEEN :DTINI AND :DTFIM"},
    {"SUPLENEGMES", "S.VALOR", "DESALD S INNER JOIN DESDIS DD ON DD.FICHA = S.FICHA",
     "S.VALOR < 0 AND S.DTLAN BETWEEN :DTINI AND :DTFIM"},
    {"EMPMES", "E.VADEM", "DESPES E INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA",
     "E.VADEM > 0 AND E.DATAE BETWEEN :DTINI AND :DTFIM"},
    {"EMPACU", "E.VADEM", "DESPES E INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA",
     "E.VADEM > 0 AND E.DATAE BETWEEN :INICIO AND :DTFIM"},
    {"EMPANUMES", "E.VADEM", "DESPES E INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA",
     "E.VADEM < 0 AND E.DATAE BETWEEN :DTINI AND :DTFIM"},
    {"EMPANUACU", "E.VADEM", "DESPES E INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA",
     "E.VADEM < 0 AND E.DATAE BETWEEN :INICIO AND :DTFIM"},
    {"EMPLIQMES", "L.VADEM",
     "VIEWLIQ L LEFT JOIN DESPES E ON E.PKEMP = L.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA",
     "DD.ORGAO <> '99' AND L.DATAE BETWEEN :DTINI AND :DTFIM"},
    {"EMPLIQACU", "L.VADEM",
     "VIEWLIQ L LEFT JOIN DESPES E ON E.PKEMP = L.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA",
     "DD.ORGAO <> '99' AND L.DATAE BETWEEN :INICIO AND :DTFIM"},
    {"EMPPAGMES", "P.VALOR",
     "RATEIO_PAGAMENTO P INNER JOIN DESPES E ON E.PKEMP = P.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA",
     "DD.EXTRA = 'N' AND CAST(P.DTLAN AS DATE) BETWEEN :DTINI AND :DTFIM"},
    {"EMPPAGACU", "P.VALOR",
     "RATEIO_PAGAMENTO P INNER JOIN DESPES E ON E.PKEMP = P.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA",
     "DD.EXTRA = 'N' AND CAST(P.DTLAN AS DATE) BETWEEN :INICIO AND :DTFIM"},
};

// %1 takes the subselects and %2 the conditions. The XX columns that the subselects compare are
// all in GROUP BY, which lets them stand beside SUM(XX.DOTAC). CODLO must stay first in ORDER BY:
// the report starts a new group whenever it changes, so scattered rows would split a unit.
const char* const kLinhas =
    "SELECT XX.CODLO, XX.PODER, P.NOME AS NOMEPODER, XX.ORGAO, O.NOME AS NOMEORGAO, XX.UNIDADE,"
    " U.NOME AS NOMEUNIDADE, XX.FUNCAO, XX.SUBFUNCAO, XX.PROGRAMA, XX.PROJATIV, XX.CFPRO, XX.CATEC,"
    " SUM(XX.DOTAC) AS DOTAC%1"
    " FROM DESDIS XX"
    " INNER JOIN TABPODER P ON P.PODER = XX.PODER"
    " INNER JOIN TABORGAO O ON O.ORGAO = XX.ORGAO AND O.PODER = XX.PODER"
    " INNER JOIN TABUNIDADE U ON U.CODLO = XX.CODLO"
    " WHERE XX.CFPRO IS NOT NULL%2"
    " GROUP BY XX.CODLO, XX.PODER, P.NOME, XX.ORGAO, O.NOME, XX.UNIDADE, U.NOME, XX.FUNCAO, XX.PROJATIV,"
    " XX.CFPRO, XX.SUBFUNCAO, XX.PROGRAMA, XX.CATEC"
    " ORDER BY XX.CODLO, XX.CFPRO, XX.CATEC";

// Turns each entry of kMovimentos into one correlated subselect of the line, such as ", (SELECT
// COALESCE(SUM(S.VALOR), 0) FROM DESALD S ...) AS SUPLEPOSANT". The leading comma continues the
// list after DOTAC, and COALESCE makes a line without movements show zero. A new amount therefore
// needs an entry there and a column in kColunas, with no change here.
QString sqlLinhas(const QString& condicao) {
    QString somas;
    for (const Movimento& m : kMovimentos)
        somas += QString(", (SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 AND %4) AS %5")
                     .arg(m.valor, m.origem, kMesmaClassificacao, m.condicao, m.coluna);
    return QString(kLinhas).arg(somas, condicao);
}

// DOTAC is a SUM without COALESCE and can be null, so null is read as zero before any arithmetic.
Decimal valor(ClientDataSet& ds, const char* campo) {
    const Field& f = ds.fieldByName(campo);
    return f.isNull() ? Decimal() : f.asDecimal();
}

// Runs for a row of the query and fills its calculated fields from the raw amounts. With DOTAC
// 1000, earlier credits 200 and earlier reductions -50, DotacaoAtu is 1150; the month's own
// changes go to Suplementacao and are not part of it.
void calculaLinha(ClientDataSet& ds) {
    const Decimal dotacaoAtu = valor(ds, "DOTAC") + valor(ds, "SUPLEPOSANT") + valor(ds, "SUPLENEGANT");
    const Decimal suplementacao = valor(ds, "SUPLEPOSMES") + valor(ds, "SUPLENEGMES");
    const Decimal empAcu = valor(ds, "EMPACU");
    const Decimal anuAcu = valor(ds, "EMPANUACU");
    const Decimal pagAcu = valor(ds, "EMPPAGACU");
    ds.fieldByName("DotacaoAtu").setValue(QVariant::fromValue(dotacaoAtu));
    ds.fieldByName("Suplementacao").setValue(QVariant::fromValue(suplementacao));
    // anuAcu is a sum of negative entries, so subtracting it gives the cancelled amount back: 1150
    // + 100 - 600 - (-100) leaves 750 available.
    ds.fieldByName("SaldoDisponivel").setValue(QVariant::fromValue(dotacaoAtu + suplementacao - empAcu - anuAcu));
    ds.fieldByName("PagosMes").setValue(QVariant::fromValue(valor(ds, "EMPPAGMES")));
    ds.fieldByName("PagosAcu").setValue(QVariant::fromValue(pagAcu));
    // The sign of anuAcu picks the formula so that cancellations lower the committed amount either
    // way: 600 + (-100) - 300 leaves 200 to pay.
    const Decimal restos = anuAcu <= Decimal() ? empAcu + anuAcu - pagAcu : empAcu - anuAcu - pagAcu;
    ds.fieldByName("RestosPagar").setValue(QVariant::fromValue(restos));
}

// These names are registered in the constructor, written by calculaLinha and, as field names, read
// by kColunas; a rename must reach all three.
const char* const kCalculados[] = {"DotacaoAtu", "Suplementacao", "SaldoDisponivel",
                                   "PagosMes",   "PagosAcu",      "RestosPagar"};

// Seventeen columns share the sheet: lines and headings in 5.5 points,
// the bold totals in 5, so that neighbours keep apart.
const ReportFont kTexto{5.5};
const ReportFont kNegrito{6, true};
const ReportFont kTitulos{5.5, true};
const ReportFont kTotais{5, true};

constexpr qreal kV = 15.6;     // width of an amount
constexpr qreal kX = 65.5;     // where the amounts begin
constexpr qreal kFim = 259.4;  // the right margin of the letter sheet lying down
// Left edge of amount column i, counted from 0, with a step of 15.9: em(0) is 65.5 and em(1) 81.4.
// The last, em(11), is 240.4, and its column stretches to kFim, giving it a width of 19 where the
// others have 15.6.
qreal em(int i) { return kX + (kV + 0.3) * i; }

// The source of funds ("FR") heads a column the lines leave blank.
const ColunaAnexo kColunas[] = {
    {"fr", 0, 4, {"FR"}, nullptr},
    {"funcao", 6, 8.5, {"Função"}, "FUNCAO"},
    {"subfuncao", 16, 8.5, {"Sub-", "Função"}, "SUBFUNCAO"},
    {"programa", 26, 11, {"Programa"}, "PROGRAMA"},
    {"projativ", 38.8, 11, {"Projeto/", "Atividade"}, "PROJATIV"},
    {"catec", 51.3, 13.5, {"Elemento", "de Despesa"}, "CATEC"},
    {"dotacaoAtu",
     em(0),
     kV,
     {"Total de", "Créditos", "Disponíveis"},
     "DotacaoAtu",
     kMascaraValor,
     Qt::AlignRight,
     true},
    {"suplementacao",
     em(1),
     kV,
     {"Suplemen", "-tação ou", "Anulação"},
     "Suplementacao",
     kMascaraValor,
     Qt::AlignRight,
     true},
    {"empMes", em(2), kV, {"Despesa", "Empenhada", "No Mês"}, "EMPMES", kMascaraValor, Qt::AlignRight, true},
    {"empAcu", em(3), kV, {"Despesa", "Empenhada", "Até o Mês"}, "EMPACU", kMascaraValor, Qt::AlignRight, true},
    {"empAnuMes", em(4), kV, {"Despesa", "Anulada", "No Mês"}, "EMPANUMES", kMascaraValor, Qt::AlignRight, true},
    {"empAnuAcu", em(5), kV, {"Despesa", "Anulada", "Até o Mês"}, "EMPANUACU", kMascaraValor, Qt::AlignRight, true},
    {"saldoDisponivel",
     em(6),
     kV,
     {"Saldo dos", "Créditos", "Disponíveis"},
     "SaldoDisponivel",
     kMascaraValor,
     Qt::AlignRight,
     true},
    {"empLiqMes", em(7), kV, {"Despesa", "Liquidada", "No Mês"}, "EMPLIQMES", kMascaraValor, Qt::AlignRight, true},
    {"empLiqAcu", em(8), kV, {"Despesa", "Liquidada", "Até o Mês"}, "EMPLIQACU", kMascaraValor, Qt::AlignRight, true},
    {"empPagMes", em(9), kV, {"Despesa", "Paga", "No Mês"}, "EMPPAGMES", kMascaraValor, Qt::AlignRight, true},
    {"empPagAcu", em(10), kV, {"Despesa", "Paga", "Até o Mês"}, "EMPPAGACU", kMascaraValor, Qt::AlignRight, true},
    {"restosPagar",
     em(11),
     kFim - em(11),
     {"Saldo do", "Empenho ou", "Restos à Pagar"},
     "RestosPagar",
     kMascaraValor,
     Qt::AlignRight,
     true},
};

// One group per budget unit, each on a new page. The column titles sit in this header and not in
// the page header, below the unit's code and name, so the height adds alturaTitulos to the space
// of that row; more title lines make the band grow by themselves.
ReportGroup grupoUnidade(qreal largura) {
    ReportGroup g;
    g.fieldName = "CODLO";
    g.newPage = true;
    g.header.height = 8 + alturaTitulos(kColunas) + 2;
    g.header.add(ReportElement::label("rotuloCodigo", {0, 1, 12, 4}, "Código").withFont(kNegrito));
    g.header.add(ReportElement::field("codlo", {12, 1, 20, 4}, "CODLO").withFont(kNegrito));
    g.header.add(ReportElement::label("rotuloUnidade", {35, 1, 32, 4}, "Unidade Orçamentária").withFont(kNegrito));
    g.header.add(ReportElement::field("nomeUnidade", {67, 1, largura - 67, 4}, "NOMEUNIDADE").withFont(kNegrito));
    TitulosColunas(g.header, kColunas, 7, largura, kTitulos);
    // The prefix keeps these totals' names apart from those of the grand total, which layout
    // builds from the same columns with "geral_".
    g.footer = TotaisColunas(kColunas, "TOTAL DA UNIDADE", "unidade_", kTotais);
    return g;
}

}  // namespace

// layout() calls impressao_, so that member must be initialised before relatorio_.
TFAnexoVI::TFAnexoVI(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : contexto_(contexto), impressao_(contexto, kAnexoVI, portal), relatorio_(layout()) {
    qrContas.setConnection(&contexto.dm.Conexao);
    // The calculated fields and their callback are set up once here, before abre first opens the
    // query that needs them.
    for (const char* campo : kCalculados) qrContas.addCalculatedField(campo, FieldType::Numeric, 0, 2);
    qrContas.setOnCalcFields(calculaLinha);
}

ReportDefinition TFAnexoVI::layout() {
    ReportSection secao;
    secao.pageHeader = impressao_.cabecalho();
    secao.body.source = &ppContas_;
    secao.body.groups = {grupoUnidade(impressao_.largura())};
    secao.body.detail = DetalheColunas(kColunas, kTexto, 4, true);
    secao.summary = impressao_.assinaturas(TotaisColunas(kColunas, "TOTAL GERAL", "geral_", kTotais));
    ReportDefinition def;
    def.page = kAnexoVI.papel;
    def.sections.push_back(std::move(secao));
    return def;
}

void TFAnexoVI::abre() {
    const SelecaoAnexo& s = contexto_.selecao;
    // The year comes from the period's end, and the month's first day is rebuilt from Mes and not
    // taken from DtIni. With Mes 3, :INICIO is 1 January and :DTINI 1 March of that year, which
    // keeps the ANT and MES ranges of kMovimentos adjoining.
    const int ano = s.Periodo.DtFim.year();
    QVariantMap params{{"INICIO", QDate(ano, 1, 1)}, {"DTINI", QDate(ano, s.Mes, 1)}, {"DTFIM", s.Periodo.DtFim}};
    // Both conditions name XX and so choose which sheets form the lines. They receive params as
    // well, so they must be built before params is handed to the dataset.
    const QString condicao =
        CondicaoVinculoDigitado(s, "XX.VINGRUPO", "XX.VINCODIGO", params) + CondicaoEntidade(s, "XX.EMPRESA", params);
    // Closing first lets abre be called again with another selection.
    qrContas.close();
    qrContas.setCommandText(sqlLinhas(condicao));
    qrContas.params() = params;
    qrContas.open();
    relatorio_.invalidate();
}

QString TFAnexoVI::Imprime() {
    abre();
    // The rows must stay open while the report prints; the path is kept so that it can be returned
    // after closing.
    const QString arquivo = impressao_.imprime(relatorio_);
    qrContas.close();
    return arquivo;
}

// This annex has no dialog of its own: it prints at once from the selection in the context.
void ExecutaAnexoVI(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TFAnexoVI anexo(contexto, portal);
    anexo.Imprime();
}

}  // namespace vrx
