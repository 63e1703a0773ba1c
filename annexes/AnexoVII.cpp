// TAnexoVII prints the list's "ANEXO VI"; its name keeps the court's number, annex 07.
#include "annexes/AnexoVII.h"

#include "common/dm.h"
#include "platform/FieldValue.h"

namespace vrx {

// Builds a cash statement in memory rather than printing a query directly. abre runs two queries
// under one shared filter, a sum of what came before the period and the movements inside it.
// montaMovimento then copies the movements into qrDados with a running balance, or
// linhaSemMovimento adds a single line when there are none. The opening and closing balances reach
// the page as report parameters, set after the rows are built. AnexoLista supplies the page and
// the print, but its own abre is not used here.
const DescricaoAnexo kAnexoVII{"ANEXO VI", "Demonstrativo da Conta Caixa", PapelCarta(),
                               Assinaturas::AutoridadeTesoureiro};

namespace {

// The field names refer to kCampos, not directly to the query: REG and SALDO exist just in the
// built dataset.
const ColunaAnexo kColunas[] = {
    {"REG", 0, 12, {"Nº de", "Oper."}, "REG", "00000"},
    {"DTLAN", 13, 17, {"Data", ""}, "DTLAN", "dd/mm/yyyy"},
    {"HISTORICO", 31, 62, {"Histórico", ""}, "HISTORICO"},
    {"CHEQN", 94, 22, {"Doc. de", "Sustentação"}, "CHEQN"},
    {"DEBITO", 117, 25, {"Débito", ""}, "DEBITO", kMascaraValor, Qt::AlignRight},
    {"CREDITO", 143, 25, {"Crédito", ""}, "CREDITO", kMascaraValor, Qt::AlignRight},
    {"SALDO", 169, 26.9, {"Saldo", "Final"}, "SALDO", kMascaraValor, Qt::AlignRight},
};

// Money in is the account's credit, money out its debit; the statement
// shows them from the cash's side.
const char* const kSqlSaldo =
    "SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) AS SALDO FROM ORDCAI O"
    " LEFT JOIN DESCON C ON C.CONTA = O.CONTA"
    " LEFT JOIN ORDCRE R ON R.ORDCRE = O.ORDCRE"
    " WHERE CAST(O.DTLAN AS DATE) < :INICIO";

// Rows with both amounts empty or zero are skipped, as they would not move the balance. ORDCRE R
// is joined for the filter of condicoes alone, and ORDPG is fetched for the sort alone.
const char* const kSqlMovimento =
    "SELECT O.DTLAN, O.ORDCRE AS ORDEM, Q.ORDPG, O.NTRANSF, O.CHEQN, O.CONTA, O.NOME AS HISTORICO,"
    " O.DEBIT AS CREDITO, O.CREDI AS DEBITO, C.BANCO AS BCO FROM ORDCAI O"
    " INNER JOIN DESCON C ON C.CONTA = O.CONTA"
    " LEFT JOIN CHEQORD Q ON Q.CHEQORD = O.CHEQORD"
    " LEFT JOIN ORDCRE R ON R.ORDCRE = O.ORDCRE"
    " WHERE CAST(O.DTLAN AS DATE) BETWEEN :INICIO AND :FIM"
    " AND (COALESCE(O.CREDI, 0) <> 0 OR COALESCE(O.DEBIT, 0) <> 0)";

struct Campo {
    const char* nome;
    FieldType tipo;
    int tamanho;
    int escala;
};

// Text sizes and the two decimals of the amounts are set here, since no query describes these
// fields. Those copied by name in montaMovimento must be spelled like the aliases of
// kSqlMovimento.
const Campo kCampos[] = {
    {"REG", FieldType::Integer, 0, 0},       {"DTLAN", FieldType::DateTime, 0, 0},
    {"ORDEM", FieldType::Integer, 0, 0},     {"BCO", FieldType::String, 3, 0},
    {"CONTA", FieldType::String, 12, 0},     {"CHEQN", FieldType::String, 10, 0},
    {"HISTORICO", FieldType::String, 50, 0}, {"DEBITO", FieldType::Numeric, 0, 2},
    {"CREDITO", FieldType::Numeric, 0, 2},   {"NTRANSF", FieldType::Integer, 0, 0},
    {"SALDO", FieldType::Numeric, 0, 2},
};

const ReportFont kNegrito{7, true};

}  // namespace

TAnexoVII::TAnexoVII(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : contexto_(contexto), anexo_(contexto, kAnexoVII, portal) {
    // Without a total label the summary holds just the signatures.
    ReportSection secao = anexo_.secao(kColunas, nullptr);
    // The balance the month starts from, above its first movement.
    secao.title.height = 5;
    secao.title.add(
        ReportElement::label("rotuloSaldoAnterior", {117, 0.5, 51, 4}, "Saldo Anterior").withFont(kNegrito));
    secao.title.add(ReportElement::parameter("saldoAnterior", {169, 0.5, 26.9, 4}, "SALDO_ANTERIOR", kMascaraValor)
                        .align(Qt::AlignRight)
                        .withFont(kNegrito));
    ReportBand seguinte;
    seguinte.height = 7;
    // 195.9 is the balance column's right edge, 169 + 26.9: the line is given by its two end
    // points, not by a size.
    seguinte.add(ReportElement::lineElement("linhaSaldoSeguinte", {117, 0.5, 195.9, 0.5}));
    seguinte.add(ReportElement::label("rotuloSaldoSeguinte", {117, 1.5, 51, 4}, "Saldo Seguinte").withFont(kNegrito));
    seguinte.add(ReportElement::parameter("saldoSeguinte", {169, 1.5, 26.9, 4}, "SALDO_SEGUINTE", kMascaraValor)
                     .align(Qt::AlignRight)
                     .withFont(kNegrito));
    // Stacks the closing balance over the signatures that secao left in the summary.
    secao.summary = Empilha(std::move(seguinte), secao.summary);
    anexo_.define(std::move(secao));
    // The fields have to exist before montaMovimento calls createDataSet. They are added once,
    // here, and serve later openings too.
    for (const Campo& c : kCampos) anexo_.qrDados.addField(c.nome, c.tipo, c.tamanho, c.escala);
}

// Written against the aliases O, C and R, so both queries that take the filter must join those
// tables under these names.
QString TAnexoVII::condicoes(OpcaoCaixa opcao, bool semDescontos, QVariantMap& params) const {
    const SelecaoAnexo& s = contexto_.selecao;
    QString sql =
        CondicaoVinculoDigitado(s, "C.VINGRUPO", "C.VINCODIGO", params) + CondicaoEntidade(s, "C.EMPRESA", params);
    // A NULL CHEQN compared with <> is unknown in SQL and would drop the row, hence the IS NULL
    // test. A movement without an ORDCRE row has a NULL R.ORDPG through the left join and so
    // passes the first test.
    if (semDescontos) sql += " AND R.ORDPG IS NULL AND (O.CHEQN IS NULL OR O.CHEQN <> 'DESCON')";
    // The parentheses keep the OR from undoing the conditions before it, as AND binds tighter.
    if (opcao == OpcaoCaixa::SoCaixas) sql += " AND (C.BALCO STARTING WITH '3111' OR C.BANCO = '000')";
    return sql;
}

void TAnexoVII::abre(OpcaoCaixa opcao, bool semDescontos) {
    const PeriodoAnexo& p = contexto_.selecao.Periodo;
    QVariantMap params{{"INICIO", p.DtIni}};
    const QString filtro = condicoes(opcao, semDescontos, params);
    Connection& conexao = contexto_.dm.Conexao;
    // A sum without GROUP BY answers one row, and COALESCE turns an empty past into 0, so row 0
    // can be read. FIM joins the map only afterwards, because the balance query has no such
    // parameter.
    saldoAnterior_ = ValorDecimal(conexao.query(kSqlSaldo + filtro, params).value(0, "SALDO"));
    params.insert("FIM", p.DtFim);
    // Positions 1, 8, 2, 3, 4 are DTLAN, CREDITO, ORDEM, ORDPG and NTRANSF: at the same moment a
    // row with CREDITO 0 comes before one with 200, so money in precedes money out. Reordering the
    // select list would change the sort.
    montaMovimento(conexao.query(kSqlMovimento + filtro + " ORDER BY 1, 8, 2, 3, 4", params));
}

// Operations are numbered from 1 and each carries the balance after it.
void TAnexoVII::montaMovimento(const SqlResult& movimentos) {
    ClientDataSet& ds = anexo_.qrDados;
    // Drops the rows of an earlier opening, so that numbering and balance start afresh.
    ds.close();
    ds.createDataSet();
    Decimal saldo = saldoAnterior_;
    for (int i = 0; i < movimentos.rowCount(); ++i) {
        const Decimal debito = ValorDecimal(movimentos.value(i, "DEBITO"));
        const Decimal credito = ValorDecimal(movimentos.value(i, "CREDITO"));
        // From 100, a DEBITO of 50 and a CREDITO of 30 leave 100 - 30 + 50 = 120. ValorDecimal has
        // turned NULL into zero, so a one-sided movement works too.
        saldo = saldo - credito + debito;
        ds.append();
        ds.fieldByName("REG").setValue(i + 1);
        for (const char* campo : {"DTLAN", "ORDEM", "BCO", "CONTA", "CHEQN", "HISTORICO", "NTRANSF"})
            ds.fieldByName(campo).setValue(movimentos.value(i, campo));
        ds.fieldByName("DEBITO").setValue(QVariant::fromValue(debito));
        ds.fieldByName("CREDITO").setValue(QVariant::fromValue(credito));
        ds.fieldByName("SALDO").setValue(QVariant::fromValue(saldo));
        ds.post();
    }
    if (movimentos.rowCount() == 0) linhaSemMovimento();
    anexo_.relatorio().setParameter("SALDO_ANTERIOR", QVariant::fromValue(saldoAnterior_));
    // Here saldo is the balance after the last row, or still saldoAnterior_ when there was none.
    anexo_.relatorio().setParameter("SALDO_SEGUINTE", QVariant::fromValue(saldo));
    ds.first();
    anexo_.relatorio().invalidate();
}

// A month without movement still prints one line, at its end, with the
// balance it started from.
void TAnexoVII::linhaSemMovimento() {
    ClientDataSet& ds = anexo_.qrDados;
    const SqlResult caixa =
        contexto_.dm.Conexao.query("SELECT FIRST 1 CONTA FROM DESCON WHERE BANCO = '000' ORDER BY CONTA");
    ds.append();
    // REG 0 cannot clash with a real operation, which starts at 1. DEBITO and CREDITO are not set,
    // so the line carries a balance without amounts.
    ds.fieldByName("REG").setValue(0);
    ds.fieldByName("DTLAN").setValue(storedDateTime(contexto_.selecao.Periodo.DtFim, QTime(0, 0)));
    ds.fieldByName("ORDEM").setValue(0);
    ds.fieldByName("BCO").setValue("000");
    // Without an account of bank '000' the field gets an empty value instead of a read from an
    // empty result.
    ds.fieldByName("CONTA").setValue(caixa.isEmpty() ? QVariant() : caixa.value(0, "CONTA"));
    ds.fieldByName("CHEQN").setValue("-");
    ds.fieldByName("HISTORICO").setValue("-");
    ds.fieldByName("NTRANSF").setValue(0);
    ds.fieldByName("SALDO").setValue(QVariant::fromValue(saldoAnterior_));
    ds.post();
}

QString TAnexoVII::Imprime(OpcaoCaixa opcao, bool semDescontos) {
    abre(opcao, semDescontos);
    return anexo_.imprime();
}

}  // namespace vrx
