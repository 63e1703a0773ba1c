/*
 * Prints the bank reconciliation, starting a new page for each account. abre runs the query for
 * the closing date, and calculaDados fills three extra fields on a row: the text of its group, the
 * one amount to show and the account's title. The layout built in the constructor groups the rows
 * by account and then by item group, hiding balance rows from the item tables while the account's
 * header and footer print the balance. This depends on the ORDER BY in abre, which puts group 1
 * first and group 6 last within an account.
 */
#include "annexes/AnexoI.h"

#include <QDate>
#include <QStringList>

#include "annexes/AnexoLista.h"
#include "common/dm.h"

namespace vrx {

const DescricaoAnexo kAnexoI{"ANEXO I", "Conciliação Bancária", PapelCarta()};

namespace {

// Every condition that follows starts with AND.
const char* const kSqlDados =
    "SELECT BC.BANCO, BC.NOME, CC.* FROM CONCILIACAO(:DTFIM) CC"
    " INNER JOIN DESCON DC ON DC.CONTA = CC.CONTA"
    " INNER JOIN BANCOS BC ON BC.BANCO = DC.BANCO"
    " WHERE TRUE";

// The reconciling items, by group; groups 1 and 6 are balances. A group's
// amount is its credit where it shows the credit column, else its debit.
struct GrupoConciliacao {
    int grupo;
    const char* descricao;
    bool mostraCredito;
};

// Groups missing from this table, the balances among them, get an empty description and the debit
// amount in calculaDados.
const GrupoConciliacao kGrupos[] = {
    {2, "Depósitos Contabilizados e não Creditados em Banco", true},
    {3, "Cheques Emitidos e ainda não debitados pelo Banco", false},
    {4, "Importancias Debitadas pelo Banco e não correspondidas", false},
};

// Balance rows must stay in the dataset, since the account's header and footer take SALDO from
// them; they are just kept out of the item tables. A row without GRUPO reads as 0 and counts as an
// item.
bool ehSaldo(const ReportRow& row) {
    const int grupo = row.value("GRUPO").toInt();
    return grupo == 1 || grupo == 6;
}

const char* const kValor = "#,0.00;-#,0.00";
const ReportFont kTexto{8};
const ReportFont kNegrito{8, true};

// Columns of the reconciling items: one amount each, under "Valor".
constexpr qreal kData = 0, kDocumento = 22, kDescricao = 49, kValorX = 160;
// 160 + 35 = 195, the right end of the rules drawn across the page.
constexpr qreal kLarguraValor = 35;

ReportGroup grupoConta() {
    ReportGroup g;
    g.fieldName = "CONTA";
    g.newPage = true;
    g.header.height = 13;
    g.header.add(ReportElement::label("rotuloConta", {0, 2, 38, 4}, "Nº DA CONTA / BANCO: ").withFont(kNegrito));
    g.header.add(ReportElement::field("contaBanco", {41, 2, 150, 4}, "CONTA_BANCO").withFont(kNegrito));
    g.header.add(ReportElement::label("rotuloSaldoInicial", {0, 7, 30, 4}, "SALDO INICIAL: ").withFont(kNegrito));
    g.header.add(
        ReportElement::field("saldoInicial", {30, 7, 30, 4}, "SALDO", kValor).align(Qt::AlignRight).withFont(kTexto));
    g.footer.height = 10;
    // A line element takes its two end points, not a width and a height: this one runs from 0 to
    // 195 at 1.5 down.
    g.footer.add(ReportElement::lineElement("linhaSaldoFinal", {0, 1.5, 195, 1.5}));
    g.footer.add(ReportElement::label("rotuloSaldoFinal", {0, 3, 30, 4}, "SALDO FINAL: ").withFont(kNegrito));
    // The same field as in the header; the figures differ because the header goes with the
    // account's first row and the footer with its last.
    g.footer.add(
        ReportElement::field("saldoFinal", {30, 3, 30, 4}, "SALDO", kValor).align(Qt::AlignRight).withFont(kTexto));
    return g;
}

ReportGroup grupoItens() {
    // Shared by header and footer, so that groups 1 and 6 don't print titles and a total with no
    // lines between them.
    const auto item = [](const ReportRow& row) { return !ehSaldo(row); };
    ReportGroup g;
    g.fieldName = "GRUPO";
    g.keepTogether = true;
    g.header.height = 9;
    g.header.visibleWhen = item;
    g.header.add(ReportElement::label("tituloData", {kData, 2, 20, 4}, "DATA").withFont(kNegrito));
    g.header.add(ReportElement::label("tituloDocumento", {kDocumento, 2, 25, 4}, "DOCUMENTO").withFont(kNegrito));
    g.header.add(ReportElement::label("tituloDescricao", {kDescricao, 2, 95, 4}, "DESCRIÇÃO").withFont(kNegrito));
    g.header.add(ReportElement::label("titulo_valor", {kValorX, 2, kLarguraValor, 4}, "Valor")
                     .align(Qt::AlignRight)
                     .withFont(kNegrito));
    g.header.add(ReportElement::lineElement("linhaTitulos", {0, 7.5, 195, 7.5}));
    g.footer.height = 7;
    g.footer.visibleWhen = item;
    g.footer.add(ReportElement::lineElement("linhaTotal", {kValorX, 0.5, 195, 0.5}));
    g.footer.add(ReportElement::label("rotuloTotal", {kDescricao, 1.5, kValorX - kDescricao - 2, 4}, "TOTAL")
                     .align(Qt::AlignRight)
                     .withFont(kNegrito));
    // Sums the calculated VALOR, so one footer serves both the groups that show credit and those
    // that show debit.
    g.footer.add(ReportElement::sum("total_valor", {kValorX, 1.5, kLarguraValor, 4}, "VALOR", kValor)
                     .align(Qt::AlignRight)
                     .withFont(kNegrito));
    return g;
}

ReportBand detalhe() {
    ReportBand d;
    d.height = 5;
    d.visibleWhen = [](const ReportRow& row) { return !ehSaldo(row); };
    d.add(ReportElement::field("data", {kData, 0.5, 20, 4}, "DATA", "dd/mm/yyyy").withFont(kTexto));
    d.add(ReportElement::field("documento", {kDocumento, 0.5, 25, 4}, "CHEQUE").withFont(kTexto));
    d.add(ReportElement::field("descricao", {kDescricao, 0.5, kValorX - kDescricao - 2, 4}, "DESCRICAO")
              .withFont(kTexto)
              .wrap());
    d.add(ReportElement::field("valor", {kValorX, 0.5, kLarguraValor, 4}, "VALOR", kValor)
              .align(Qt::AlignRight)
              .withFont(kTexto)
              .blankWhenZero());
    return d;
}

void calculaDados(ClientDataSet& ds) {
    const int grupo = ds.fieldByName("GRUPO").asInteger();
    QString descricao;
    // Debit stands unless the group's entry asks for credit: a group 2 row with CREDIT 150.00 gets
    // 150.00 in VALOR, while a group 3 row takes its DEBIT.
    const char* valor = "DEBIT";
    for (const GrupoConciliacao& g : kGrupos)
        if (g.grupo == grupo) {
            descricao = g.descricao;
            if (g.mostraCredito) valor = "CREDIT";
        }
    ds.fieldByName("DESCRICAO").setValue(descricao);
    ds.fieldByName("VALOR").setValue(ds.fieldByName(valor).value());
    ds.fieldByName("CONTA_BANCO")
        .setValue(ds.fieldByName("CONTA").asString().trimmed() + " / " + ds.fieldByName("NOME").asString().trimmed());
}

}  // namespace

// layout() uses impressao_ and the address of ppDBDados_, so the class must declare both before
// relatorio_; members are built in declaration order, whatever the order of this list.
TAnexoI::TAnexoI(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : contexto_(contexto), impressao_(contexto, kAnexoI, portal), relatorio_(layout()) {
    cdsDados.setConnection(&contexto.dm.Conexao);
    // The calculated fields are not in the query, so they are declared before the dataset is first
    // opened. The longest text in kGrupos has 54 characters and fits the 60 given here.
    cdsDados.addCalculatedField("DESCRICAO", FieldType::String, 60);
    cdsDados.addCalculatedField("CONTA_BANCO", FieldType::String, 60);
    cdsDados.addCalculatedField("VALOR", FieldType::Numeric, 0, 2);
    cdsDados.setOnCalcFields(calculaDados);
}

ReportDefinition TAnexoI::layout() {
    ReportSection secao;
    secao.pageHeader = impressao_.cabecalho();
    secao.body.source = &ppDBDados_;
    secao.body.groups = {grupoConta(), grupoItens()};
    secao.body.detail = detalhe();
    secao.summary = impressao_.assinaturas();
    ReportDefinition def;
    def.page = kAnexoI.papel;
    def.sections.push_back(std::move(secao));
    return def;
}

void TAnexoI::abre(const QString& Conta) {
    const SelecaoAnexo& s = contexto_.selecao;
    QVariantMap params{{"DTFIM", s.Periodo.DtFim}};
    QString sql = kSqlDados + CondicaoVinculo(s, "DC.VINGRUPO", "DC.VINCODIGO", params);
    if (!Conta.trimmed().isEmpty()) {
        sql += " AND DC.CONTA = :CONTA";
        params.insert("CONTA", Conta.trimmed());
    }
    sql += CondicaoEntidade(s, "DC.EMPRESA", params);
    cdsDados.close();
    cdsDados.params() = params;
    cdsDados.setCommandText(sql + " ORDER BY CC.CONTA, CC.GRUPO, CC.DATA, CC.CHEQUE");
    cdsDados.open();
    relatorio_.invalidate();
}

QString TAnexoI::Imprime(const QString& Conta) {
    // The dataset stays open after the print; the next abre closes it before changing the query.
    abre(Conta);
    return impressao_.imprime(relatorio_);
}

}  // namespace vrx
