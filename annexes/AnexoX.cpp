// TAnexoX prints the list's "ANEXO IX"; its name keeps the court's number, annex 10.
#include "annexes/AnexoX.h"

#include <optional>
#include <stdexcept>

#include "common/dm.h"
#include "common/funcoes_vrx.h"
#include "platform/MessageService.h"
#include "platform/report/DisplayFormat.h"

namespace vrx {

// Lists the decrees of the year up to the period's end with the amounts of four funding sources,
// under a header that tells what the budget law allows and above a line that tells how much has
// been supplemented. abre first calls cabecalhoLei, which queries law, forecast and supplements
// and stores them as report parameters, then opens the decree query through AnexoLista. The
// constructor only lays out the page, so those parameters stay unset until abre runs.
const DescricaoAnexo kAnexoX{"ANEXO IX", "DEMOSNTRATIVO DOS CRÉDITOS ADICIONAIS", PapelA4(QPageLayout::Landscape),
                             Assinaturas::AutoridadeContador, false};

namespace {

const char* const kData = "dd/mm/yyyy";
const char* const kMoeda = "##,##0.00";
constexpr Qt::Alignment kDireita = Qt::AlignRight;
const ReportFont kNegrito{7, true};

// discriminacao has no field behind it, and kSqlDecretos yields no value for it. VALOR is summed
// in the query from the four source columns: 100, NULL, 50 and NULL give 150, while four NULLs
// stay NULL.
const ColunaAnexo kColunas[] = {
    {"LEI", 0, 20, {"Nº", ""}, "LEI"},
    {"DTLEI", 21, 20, {"DATA", ""}, "DTLEI", kData},
    {"DECRETO", 42, 20, {"Nº", ""}, "DECRETO"},
    {"DTLAN", 63, 20, {"DATA", ""}, "DTLAN", kData},
    {"discriminacao", 84, 40, {"DISCRIMINAÇÃO", ""}, nullptr},
    {"VALOR", 125, 30, {"VALOR", ""}, "VALOR", kMascaraValor, kDireita, true},
    {"SUPERAVIT", 156, 30, {"SUPERAVIT", "FINANCEIRO"}, "SUPERAVIT", kMascaraValor, kDireita, true},
    {"EXCESSOARR", 187, 30, {"EXCESSO DE ", "ARRECADAÇÃO"}, "EXCESSOARR", kMascaraValor, kDireita, true},
    {"ANULACAO", 218, 29, {"ANULAÇÃO", "DOTAÇÃO"}, "ANULACAO", kMascaraValor, kDireita, true},
    {"OPERACAO", 248, 29, {"OPERAÇÃO DE", "CRÉDITO"}, "OPERACAO", kMascaraValor, kDireita, true},
};

// Headings over groups of columns: text, x, width, line (0 the top).
struct TituloGrupo {
    const char* nome;
    const char* texto;
    qreal x, largura;
    int linha;
};

// Each width runs to the end of the last column covered: AUTORIZAÇÃO takes 0 to 63 + 20 = 83,
// FONTE DE RECURSO 156 to 248 + 29 = 277. A change to kColunas has to be carried over here by
// hand.
const TituloGrupo kTitulosGrupo[] = {
    {"tituloAutorizacao", "AUTORIZAÇÃO", 0, 83, 0},
    {"tituloCreditos", "CRÉDITOS ADICIONAIS", 84, 71, 0},
    {"tituloFonte", "FONTE DE RECURSO - R$", 156, 121, 0},
    {"tituloLei", "LEI", 0, 41, 1},
    {"tituloDecreto", "DECRETO", 42, 41, 1},
};

// The budget law's lines under the header.
constexpr qreal kAlturaLei = 14;

// Every decree of the period, with what each source of funds brought it;
// a decree without entries shows empty cells.
const char* const kSqlDecretos =
    "SELECT D.LEI, D.DTLEI, D.DECRETO, D.DTLAN, S.SUPER AS SUPERAVIT, S.EXCESSO AS EXCESSOARR, S.ANULACAO,"
    " S.CREDITO AS OPERACAO,"
    " CASE WHEN COALESCE(S.SUPER, S.EXCESSO, S.ANULACAO, S.CREDITO) IS NULL THEN NULL"
    "  ELSE COALESCE(S.SUPER, 0) + COALESCE(S.EXCESSO, 0) + COALESCE(S.ANULACAO, 0) + COALESCE(S.CREDITO, 0)"
    " END AS VALOR"
    " FROM CADDECRETO D LEFT JOIN (SELECT A.DECRETO,"
    "  SUM(CASE WHEN A.IE IN (3, 5) THEN A.VALOR END) AS SUPER,"
    "  SUM(CASE WHEN A.IE = 2 THEN A.VALOR END) AS EXCESSO,"
    "  SUM(CASE WHEN A.IE = 1 AND A.VALOR > 0 THEN A.VALOR END) AS ANULACAO,"
    "  SUM(CASE WHEN A.IE = 4 THEN A.VALOR END) AS CREDITO"
    "  FROM DESALD A INNER JOIN DESDIS DD ON DD.FICHA = A.FICHA"
    "  WHERE A.DTLAN BETWEEN :INICIO AND :FIM%1"
    "  GROUP BY A.DECRETO) S ON S.DECRETO = D.DECRETO"
    " WHERE D.DTLAN BETWEEN :INICIO AND :FIM"
    " ORDER BY D.DTLAN, D.DECRETO";

// Supplements of the budget's own sheets by decrees under the budget law;
// a decree without a law is under none.
const char* const kSqlSuplementado =
    "SELECT COALESCE(SUM(A.VALOR), 0) AS SUPLEMENTADO,"
    " (SELECT COALESCE(SUM(DOTAC), 0) FROM DESDIS) AS DOTACAO"
    " FROM DESALD A INNER JOIN DESDIS DD ON DD.FICHA = A.FICHA"
    " WHERE A.VALOR > 0 AND A.DTLAN BETWEEN :INICIO AND :FIM AND A.IE BETWEEN 1 AND 5"
    " AND (DD.DOTAC > 0 OR DD.CREDITO = 'OR')"
    " AND A.DECRETO IN (SELECT D.DECRETO FROM CADDECRETO D WHERE D.DTLAN BETWEEN :INICIO AND :FIM"
    "  AND D.LEI = :LEI)%1";

QString moeda(double valor) { return formatNumber(kMoeda, QString::number(valor, 'f', 2)); }
// Formats the decimal's own text, without a detour through double.
QString moeda(const Decimal& valor) { return formatNumber(kMoeda, valor.toString()); }

// The decrees keep their law as a number, the budget parameters as a text
// that may carry leading zeros or a thousands point: "01320" and "1.320"
// are law 1320. Nothing for a text that is no number.
std::optional<int> numeroDaLei(const QString& lei) {
    // Every point is removed, so "1.320" becomes "1320"; leading zeros fall away in toInt.
    const QString digitos = lei.trimmed().remove('.');
    bool numero = false;
    const int valor = digitos.toInt(&numero);
    // Refuses empty text, text that SoNumeros would change, and digits too large for an int:
    // 99999999999 makes toInt report failure through numero.
    if (digitos.isEmpty() || SoNumeros(digitos) != digitos || !numero) return std::nullopt;
    return valor;
}

}  // namespace

TAnexoX::TAnexoX(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : contexto_(contexto), anexo_(contexto, kAnexoX, portal) {
    // Below the common header come 14 for the law and 8 for two lines of group titles. secao puts
    // the column headings 1 below that extra height, at 14 + 8 + 1 = 23, just where the second
    // title line ends: 14 + 1 + 4 + 4.
    const qreal base = ImpressaoAnexo::alturaCabecalho() + kAlturaLei;
    ReportSection secao = anexo_.secao(kColunas, "TOTAIS", kAlturaLei + 8);
    ReportBand& cab = secao.pageHeader;
    for (const TituloGrupo& t : kTitulosGrupo)
        cab.add(ReportElement::label(t.nome, {t.x, base + 1 + 4 * t.linha, t.largura, 4}, t.texto)
                    .align(Qt::AlignHCenter)
                    .withFont(kNegrito));
    // The law's lines start at 0, 5 and 9 from here and are 4 high, so they end at 13, inside the
    // 14 of kAlturaLei.
    const qreal y = ImpressaoAnexo::alturaCabecalho();
    cab.add(ReportElement::label("rotuloLei", {0, y, 34, 4}, "LEI ORÇAMENTÁRIA Nº").withFont(kNegrito));
    cab.add(ReportElement::parameter("pLEI", {35, y, 20, 4}, "LEI").withFont(kNegrito));
    cab.add(ReportElement::label("rotuloDe", {56, y, 6, 4}, "DE").withFont(kNegrito));
    cab.add(ReportElement::parameter("pDATALEI", {63, y, 20, 4}, "DATALEI").withFont(kNegrito));
    cab.add(ReportElement::label("rotuloReceita", {160, y, 40, 4}, "RECEITA PREVISTA:  R$").withFont(kNegrito));
    cab.add(ReportElement::parameter("pRECEITA", {200, y, 35, 4}, "RECEITA").align(Qt::AlignRight).withFont(kNegrito));
    cab.add(ReportElement::label("rotuloSuplem", {0, y + 5, 90, 4}, "PERCENTUAL AUTORIZADO NA LEI ORÇAMENTÁRIA PARA")
                .withFont(kNegrito));
    cab.add(ReportElement::label("rotuloSuplem2", {0, y + 9, 30, 4}, "SUPLEMENTAÇÃO:").withFont(kNegrito));
    cab.add(ReportElement::parameter("pSUPLEM", {31, y + 9, 80, 4}, "SUPLEM").withFont(kNegrito));
    ReportBand suplementado;
    suplementado.height = 6;
    suplementado.add(
        ReportElement::parameter("lblSuplementado", {0, 1, anexo_.impressao().largura(), 4}, "SUPLEMENTADO")
            .withFont(kNegrito));
    // The summary made by secao, totals then signatures, is replaced whole, because the supplement
    // line has to stand between the two.
    ReportBand totais = TotaisColunas(kColunas, "TOTAIS");
    secao.summary = Empilha(Empilha(std::move(totais), suplementado), anexo_.impressao().assinaturas());
    anexo_.define(std::move(secao));
}

// The law, its date, the forecast and what the law lets the executive
// supplement; the percentage of the period's supplements over the budget.
void TAnexoX::cabecalhoLei(const QDate& inicio) {
    const SelecaoAnexo& s = contexto_.selecao;
    Connection& conexao = contexto_.dm.Conexao;
    const SqlResult lei = conexao.query("SELECT FIRST 1 LEI, DTLEI, PERCE FROM PARAMORC");
    // Thrown before a parameter is set and before abre reopens qrDados, so a failure here leaves
    // the report as it was.
    if (lei.isEmpty())
        throw std::runtime_error("Lei orçamentária não cadastrada nos parâmetros do orçamento (PARAMORC)!");
    QVariantMap params;
    const QString entidade = CondicaoEntidade(s, "EMPRESA", params);
    // WHERE 1 = 1 gives the entity condition, which opens with AND, something to follow. When
    // consolidated the condition is empty and the sum covers all of RECDIS.
    const Decimal receita =
        ValorDecimal(conexao.query("SELECT COALESCE(SUM(TOTOR), 0) AS TOTOR FROM RECDIS WHERE 1 = 1" + entidade, params)
                         .value(0, "TOTOR"));
    // A NULL percentage counts as zero, so the header then shows an authorised amount of 0.
    const Decimal perce = ValorDecimal(lei.value(0, "PERCE"));
    Report& r = anexo_.relatorio();
    r.setParameter("LEI", lei.value(0, "LEI").toString().trimmed());
    // QDate needs capital MM for the month, unlike the lower-case mm of kData, which is a report
    // mask.
    r.setParameter("DATALEI", lei.value(0, "DTLEI").toDate().toString("dd/MM/yyyy"));
    r.setParameter("RECEITA", moeda(receita));
    // PERCE is a percentage of the forecast: 25 on 1,000,000 gives 250,000. The product goes
    // through double and is used for this text only.
    r.setParameter("SUPLEM", formatNumber("0.00", perce.toString()) + "%   ( " +
                                 moeda(perce.toDouble() * receita.toDouble() / 100) + " )");

    const std::optional<int> numero = numeroDaLei(lei.value(0, "LEI").toString());
    // A warning and not an exception: an unreadable law number still lets the annex print, whereas
    // an empty PARAMORC stops it.
    if (!numero)
        messages().warning("A Lei Orçamentária dos Parâmetros do Orçamento (PARAMORC) \"" +
                               lei.value(0, "LEI").toString().trimmed() +
                               "\" Não é um Número: Nenhum Decreto Está Sob Ela, e o Total Suplementado Sobre a Lei "
                               "Sai Zerado!",
                           "Aviso");
    // A law that is no number matches no decree.
    QVariantMap p{{"INICIO", inicio}, {"FIM", s.Periodo.DtFim}, {"LEI", numero ? QVariant(*numero) : QVariant()}};
    const SqlResult total = conexao.query(QString(kSqlSuplementado).arg(CondicaoEntidade(s, "DD.EMPRESA", p)), p);
    const Decimal suplementado = ValorDecimal(total.value(0, "SUPLEMENTADO"));
    const double dotacao = ValorDecimal(total.value(0, "DOTACAO")).toDouble();
    // Supplements of 50,000 over a budget of 1,000,000 give 5. Without a budget the percentage is
    // 0, which avoids dividing by zero.
    const double perc = dotacao == 0 ? 0 : suplementado.toDouble() * 100 / dotacao;
    r.setParameter("SUPLEMENTADO", "TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: " + moeda(suplementado) + "  ( " +
                                       formatNumber("#,0.00", QString::number(perc, 'f', 3)) + "% )");
}

void TAnexoX::abre() {
    const SelecaoAnexo& s = contexto_.selecao;
    // Derived from the end alone: a DtFim of 30 April gives 1 January of the same year, whatever
    // start the period has.
    const QDate inicio(s.Periodo.DtFim.year(), 1, 1);
    // Comes first because it can throw, and so that its parameters are in place when anexo_.abre
    // invalidates the report.
    cabecalhoLei(inicio);
    QVariantMap params{{"INICIO", inicio}, {"FIM", s.Periodo.DtFim}};
    // The entity condition goes into the subquery, not the outer WHERE, so a decree without
    // entries of that entity stays listed with NULL amounts. params is passed by reference, so the
    // EMPRESA inserted while the text is built reaches the query.
    anexo_.abre(QString(kSqlDecretos).arg(CondicaoEntidade(s, "DD.EMPRESA", params)), params);
}

QString TAnexoX::Imprime() {
    abre();
    return anexo_.imprime();
}

// The temporary lives to the end of the statement, so the print is finished before its dataset
// goes. The PDF's path is dropped.
void ExecutaAnexoX(ContextoAnexos& contexto, const IdentidadePortal& portal) { TAnexoX(contexto, portal).Imprime(); }

}  // namespace vrx
