// These print the list's numbers, not the court's in their names: VIII as "ANEXO VII", XII to XV as "XI" to "XIV".
#include "annexes/AnexoDireto.h"

#include "platform/MessageService.h"

namespace vrx {

// The paper goes with the column tables below. This annex's last column ends at 179 + 80.4 =
// 259.4, those of XII and XV at 277, which need A4 on its side, and those of XIII and XIV at 190,
// which fit it upright.
const DescricaoAnexo kAnexoVIII{"ANEXO VII", "Relação de Empenhos Emitidos", PapelCartaDeitado()};
const DescricaoAnexo kAnexoXII{"ANEXO XI", "Relação de Restos a Pagar", PapelA4(QPageLayout::Landscape)};
const DescricaoAnexo kAnexoXIII{"ANEXO XII", "Demonstrativo das Transferências Recebidas dos Entes Consorciados",
                                PapelA4()};
const DescricaoAnexo kAnexoXIV{"ANEXO XIII", "Processo Seletivo Simplificado Realizado", PapelA4()};
const DescricaoAnexo kAnexoXV{"ANEXO XIV", "Relação de Convênios Firmados", PapelA4(QPageLayout::Landscape)};

namespace {

const char* const kData = "dd/mm/yyyy";
constexpr Qt::Alignment kDireita = Qt::AlignRight;

// Yes gives true and whatever else the box answers gives false, so a question must be worded for
// Yes to set the caller's flag.
bool pergunta(const char* texto) {
    return messages().show({" Aviso", texto, MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::Yes}) ==
           MessageAnswer::Yes;
}

// Goes back from the end date to day 1 of its month: for 31 March it adds 1 - 31 = -30 days and
// gets 1 March. DtIni is not read, so a longer chosen period still starts in the month of DtFim.
QDate primeiroDia(const SelecaoAnexo& s) { return s.Periodo.DtFim.addDays(1 - s.Periodo.DtFim.day()); }

// Commitments issued.
const ColunaAnexo kColunasEmpenhos[] = {
    {"NEMPG", 0, 17, {"Nº do", "Empenho"}, "NEMPG"},
    {"DATAE", 18, 17, {"Data do", "Empenho"}, "DATAE", kData},
    {"UND", 36, 16, {"Unid. Orç.", ""}, "UND"},
    {"FUNCAO", 53, 11, {"Função", ""}, "FUNCAO"},
    {"PROJATIV", 66, 15, {"Proj./Ativ.", ""}, "PROJATIV"},
    {"CATEC", 83, 21, {"Elem. de", "Despesa"}, "CATEC"},
    {"VADEM", 105, 24, {"Valor", "Empenhado"}, "VADEM", kMascaraValor, kDireita, true},
    {"VAPAG", 130, 22, {"Valor Pago", ""}, "VAPAG", kMascaraValor, kDireita, true},
    {"APAGAR", 153, 24, {"Valor a Pagar", ""}, "APAGAR", kMascaraValor, kDireita, true},
    {"NOME", 179, 80.4, {"Nome do Credor", ""}, "NOME"},
};

// What was paid in the month counts against each commitment; one not
// paid (or paid back) is all still to pay.
const char* const kSqlEmpenhos =
    "SELECT E.PKEMP, E.NEMPG, E.DATAE, DD.PODER || '.' || DD.ORGAO || '.' || DD.UNIDADE AS UND, DD.FUNCAO,"
    " DD.PROJATIV, E.CATEC, E.VADEM, F.NOME, COALESCE(P.VAPAG, 0) AS VAPAG,"
    " CASE WHEN COALESCE(P.VAPAG, 0) <= 0 THEN E.VADEM ELSE E.VADEM - P.VAPAG END AS APAGAR"
    " FROM DESPES E"
    " LEFT JOIN DESFOR F ON F.CODIF = E.CODIF"
    " INNER JOIN DESDIS DD ON DD.FICHA = E.FICHA"
    " LEFT JOIN (SELECT PKEMP, SUM(VAPAG) AS VAPAG FROM VIEWVAPAG WHERE DTPAG BETWEEN :INICIO AND :FIM"
    "  GROUP BY PKEMP) P ON P.PKEMP = E.PKEMP"
    " WHERE (E.TPEM IN ('OR', 'ES', 'GL')"
    "  OR E.PKEMPA IN (SELECT A.PKEMP FROM DESPES A WHERE A.TPEM IN ('OR', 'ES', 'GL')))"
    " AND E.DATAE BETWEEN :INICIO AND :FIM";

// Payables carried over.
const ColunaAnexo kColunasRestos[] = {
    {"VINGRUPO", 0, 11, {"Fonte de ", "Recurso"}, "VINGRUPO"},
    {"VINCODIGO", 12, 10, {"", ""}, "VINCODIGO"},
    {"NEMPG", 23, 18, {"Nº do", "Empenho"}, "NEMPG"},
    {"DATAE", 42, 17, {"Data do", "Empenho"}, "DATAE", kData},
    {"NOME", 60, 80, {"Nome do Credor", ""}, "NOME"},
    {"CODLO", 141, 15, {"Unid.", "Orç."}, "CODLO"},
    {"FUNCAO", 157, 11, {"Função", ""}, "FUNCAO"},
    {"PROJATIV", 170, 12, {"Proj./", "Ativ."}, "PROJATIV"},
    {"CATEC", 183, 25, {"Elem. de", "Despesa"}, "CATEC"},
    {"VADEM", 209, 33, {"Valor", "Empenhado"}, "VADEM", kMascaraValor, kDireita, true},
    {"APAGAR", 243, 34, {"Valor a Pagar", ""}, "APAGAR", kMascaraValor, kDireita, true},
};

// The inner joins drop a payable that lacks its budget row, its commitment or its creditor. The
// WHERE must stay even if its test changes, because abre appends conditions that start with AND.
const char* const kSqlRestos =
    "SELECT F.VINGRUPO, F.VINCODIGO, V.NEMPG, E.DATAE, F.CODLO, F.FUNCAO, F.PROJATIV, V.CATEC, V.VADEM,"
    " V.APAGAR, D.NOME"
    " FROM CALCULA_APAGAR(:DTFIM) V"
    " INNER JOIN DESDIS F ON F.FICHA = V.FICHA"
    " INNER JOIN DESPES E ON E.PKEMP = V.PKEMP"
    " INNER JOIN DESFOR D ON D.CODIF = E.CODIF"
    " WHERE E.VINGRUPO IS NOT NULL";

// Consortium transfers: the revenue code of transfers from the members.
const ColunaAnexo kColunasConsorcio[] = {
    {"NOME", 0, 110, {"Nome do Município Participante", ""}, "NOME"},
    {"MES", 112, 38, {"", "No mês"}, "MES", kMascaraValor, kDireita, true},
    {"ACUMULADO", 152, 38, {"", "Acumulado"}, "ACUMULADO", kMascaraValor, kDireita, true},
};

// RECEIT RC serves to find who has receipts under the revenue code; the amounts come from the two
// subselects, so several receipts of one member don't multiply the sums. ACUMULADO has no lower
// date. A member with 0 in the month and 500.00 before it still prints, and one with zero in both
// is left out. Rows are per FICHA and member, so receipts on two FICHAs give two lines.
const char* const kSqlConsorcio =
    "SELECT * FROM (SELECT R.FICHA, F.CODIF, F.NOME,"
    " (SELECT COALESCE(SUM(A.VAREC), 0) FROM RECEIT A"
    "   WHERE A.FICHA = R.FICHA AND A.CODIF = F.CODIF AND A.DTLAN BETWEEN :INICIO AND :FIM) AS MES,"
    " (SELECT COALESCE(SUM(A.VAREC), 0) FROM RECEIT A"
    "   WHERE A.FICHA = R.FICHA AND A.CODIF = F.CODIF AND A.DTLAN <= :FIM) AS ACUMULADO"
    " FROM DESFOR F"
    " INNER JOIN RECEIT RC ON RC.CODIF = F.CODIF"
    " INNER JOIN RECDIS R ON R.FICHA = RC.FICHA"
    " WHERE R.CODRE = '1220.99.01.01'%1"
    " GROUP BY R.FICHA, F.CODIF, F.NOME) T"
    " WHERE T.MES <> 0 OR T.ACUMULADO <> 0"
    " ORDER BY T.NOME";

// Selection processes: headings only.
const ColunaAnexo kColunasSeletivo[] = {
    {"lei", 0, 25, {"Lei Nº", ""}, nullptr},
    {"processo", 26, 30, {"PROCESSO", "LICITATÓRIO"}, nullptr},
    {"cnpj", 57, 40, {"CNPJ DA EMPRESA", "REALIZADORA DA SELEÇÃO"}, nullptr},
    {"edital", 98, 28, {"PUBLICAÇÃO", "EDITAL"}, nullptr},
    {"convocacao", 127, 28, {"PUBLICAÇÃO", "CONVOCAÇÃO"}, nullptr},
    {"dataConvocacao", 156, 34, {"DATA PUBLICAÇÃO", "DA CONVOCAÇÃO"}, nullptr},
};

// Agreements: the receipts of the whole exercise name the agreement.
const ColunaAnexo kColunasConvenios[] = {
    {"CONVENIO", 0, 16, {"Nº do", "Convênio"}, "CONVENIO"},
    {"NOME", 17, 60, {"Concedente", ""}, "NOME"},
    {"ESPECIF", 78, 95, {"Objeto", ""}, "ESPECIF"},
    {"VALOR", 174, 32, {"Valor Total R$", ""}, "VALOR", kMascaraValor, kDireita, true},
    {"VALORCONTRAPARTIDA", 207, 32, {"Valor", "Contrapartida"}, "VALORCONTRAPARTIDA", kMascaraValor, kDireita, true},
    {"RECEBIDO", 240, 37, {"Valor Recebido", "no Exercício"}, "RECEBIDO", kMascaraValor, kDireita, true},
};

// With FIM at 31 March, an agreement annulled on 1 April is still listed and one annulled on 31
// March is not. The agreement number is compared as text, hence the cast and the trim. RECEBIDO
// has no date limit and is 0 when no receipt matches.
const char* const kSqlConvenios =
    "SELECT C.CONVENIO, C.ANO, C.DATA, C.CODIF_CONC, F.NOME, C.ESPECIF, COALESCE(C.VALOR, 0) AS VALOR,"
    " COALESCE(C.VALORCONTRAPARTIDA, 0) AS VALORCONTRAPARTIDA,"
    " (SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R"
    "   WHERE TRIM(R.CONVENIO) = CAST(C.CONVENIO AS VARCHAR(20))) AS RECEBIDO"
    " FROM CADCONV C"
    " LEFT JOIN DESFOR F ON F.CODIF = C.CODIF_CONC"
    " WHERE C.CONVENIO IS NOT NULL AND (C.DATA_ANU IS NULL OR C.DATA_ANU > :FIM)";

}  // namespace

TAnexoVIII::TAnexoVIII(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : AnexoDireto(contexto, kAnexoVIII, portal) {
    anexo_.define(anexo_.secao(kColunasEmpenhos, "Total Geral"));
}

// A commitment of 1000.00 with 400.00 paid in the month has 600.00 in APAGAR. Payments made
// outside the month don't count, since VIEWVAPAG is summed between the same two dates that pick
// the commitments.
void TAnexoVIII::abre(bool ocultaCancelamentos) {
    const SelecaoAnexo& s = contexto_.selecao;
    QVariantMap params{{"INICIO", primeiroDia(s)}, {"FIM", s.Periodo.DtFim}};
    QString sql = kSqlEmpenhos + CondicaoVinculo(s, "E.VINGRUPO", "E.VINCODIGO", params) +
                  CondicaoEntidade(s, "DD.EMPRESA", params);
    // Annulments come in through PKEMPA with a negative VADEM, which this test removes along with
    // zero amounts. A commitment of 1000.00 with an annulment of -200.00 then adds 1000.00 to the
    // total instead of 800.00.
    if (ocultaCancelamentos) sql += " AND E.VADEM > 0";
    anexo_.abre(sql + " ORDER BY E.NEMPG", params);
}

QString TAnexoVIII::Imprime() {
    abre(pergunta("Deseja ocultar os Empenhos de Cancelamento (-) ?"));
    return anexo_.imprime();
}

TAnexoXII::TAnexoXII(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : AnexoDireto(contexto, kAnexoXII, portal) {
    ReportSection secao = anexo_.secao(kColunasRestos, "Total Geral");
    ReportGroup grupo;
    grupo.fieldName = "VINGRUPO";
    grupo.keepTogether = true;
    ReportGroup codigo;
    codigo.fieldName = "VINCODIGO";
    codigo.keepTogether = true;
    // Just the inner group gets a footer, so there are subtotals per VINCODIGO and none for a
    // whole VINGRUPO.
    codigo.footer = TotaisColunas(kColunasRestos, "Sub Total Geral", "totalSub");
    // The outer group goes first. This order must match the start of the ORDER BY in abre, or a
    // code's rows would be split and its subtotal printed more than once.
    secao.body.groups = {grupo, codigo};
    anexo_.define(std::move(secao));
}

void TAnexoXII::abre(bool incluiExtra) {
    const SelecaoAnexo& s = contexto_.selecao;
    QVariantMap params{{"DTFIM", s.Periodo.DtFim}};
    QString sql =
        kSqlRestos + CondicaoVinculo(s, "F.VINGRUPO", "E.VINCODIGO", params) + CondicaoEntidade(s, "F.EMPRESA", params);
    // When the flag is set, rows with EXTRA 'S' join in if their BALCO starts with 3211. The outer
    // brackets keep the OR from escaping the conditions before it. A NULL EXTRA fails both forms
    // and is left out.
    sql +=
        incluiExtra ? " AND (F.EXTRA = 'N' OR (F.EXTRA = 'S' AND F.BALCO STARTING WITH '3211'))" : " AND F.EXTRA = 'N'";
    anexo_.abre(sql + " ORDER BY F.VINGRUPO, F.VINCODIGO, E.DATAE", params);
}

QString TAnexoXII::Imprime() {
    abre(pergunta("Deseja Relacionar Todos os Empenhos Independente do Exercício ?"));
    return anexo_.imprime();
}

TAnexoXIII::TAnexoXIII(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : AnexoDireto(contexto, kAnexoXIII, portal) {
    ReportSection secao = anexo_.secao(kColunasConsorcio, "Total Geral");
    const qreal topo = ImpressaoAnexo::alturaCabecalho() + 1;
    // One heading over both amount columns: it starts at 112 and is 78 wide, ending at 190 where
    // ACUMULADO ends (152 + 38). Those columns leave their first title line empty to make room for
    // it.
    secao.pageHeader.add(ReportElement::label("tituloValorRecebido", {112, topo, 78, 4}, "VALOR RECEBIDO - R$")
                             .align(Qt::AlignHCenter)
                             .withFont({7, true}));
    anexo_.define(std::move(secao));
}

void TAnexoXIII::abre() {
    const SelecaoAnexo& s = contexto_.selecao;
    // The month starts at the chosen DtIni here, while TAnexoVIII works its start out from DtFim.
    QVariantMap params{{"INICIO", s.Periodo.DtIni}, {"FIM", s.Periodo.DtFim}};
    const QString condicoes =
        CondicaoVinculoDigitado(s, "R.VINGRUPO", "R.VINCODIGO", params) + CondicaoEntidade(s, "R.EMPRESA", params);
    // The conditions go in at %1, before the inner GROUP BY, because the outer T does not expose
    // VINGRUPO or EMPRESA. Appended at the end, they would fall after the ORDER BY.
    anexo_.abre(QString(kSqlConsorcio).arg(condicoes), params);
}

QString TAnexoXIII::Imprime() {
    abre();
    return anexo_.imprime();
}

TAnexoXIV::TAnexoXIV(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : AnexoDireto(contexto, kAnexoXIV, portal) {
    // No query feeds this form, so a dataset with one field and no rows stands in for it; the
    // field must be defined before createDataSet. The columns name no field either, so Imprime has
    // nothing to open first.
    anexo_.qrDados.addField("NADA", FieldType::Integer);
    anexo_.qrDados.createDataSet();
    anexo_.define(anexo_.secao(kColunasSeletivo, nullptr));
}

QString TAnexoXIV::Imprime() { return anexo_.imprime(); }

TAnexoXV::TAnexoXV(ContextoAnexos& contexto, const IdentidadePortal& portal) : AnexoDireto(contexto, kAnexoXV, portal) {
    anexo_.define(anexo_.secao(kColunasConvenios, "Total Geral"));
}

void TAnexoXV::abre() {
    const SelecaoAnexo& s = contexto_.selecao;
    // Agreements are narrowed by closing date and entity; the chosen link plays no part, as
    // CondicaoVinculo is not called.
    QVariantMap params{{"FIM", s.Periodo.DtFim}};
    const QString sql = kSqlConvenios + CondicaoEntidade(s, "C.EMPRESA", params);
    anexo_.abre(sql + " ORDER BY C.CONVENIO", params);
}

QString TAnexoXV::Imprime() {
    abre();
    return anexo_.imprime();
}

// Here and in the functions below, the annex is a temporary that lives until its print returns,
// and the path Imprime answers is dropped.
void ExecutaAnexoVIII(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TAnexoVIII(contexto, portal).Imprime();
}
void ExecutaAnexoXII(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TAnexoXII(contexto, portal).Imprime();
}
void ExecutaAnexoXIII(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TAnexoXIII(contexto, portal).Imprime();
}
void ExecutaAnexoXIV(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TAnexoXIV(contexto, portal).Imprime();
}
void ExecutaAnexoXV(ContextoAnexos& contexto, const IdentidadePortal& portal) { TAnexoXV(contexto, portal).Imprime(); }

}  // namespace vrx
