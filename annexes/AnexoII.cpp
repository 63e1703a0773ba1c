/*
 * Prints a month's warehouse flow by running each product's stock forward in memory. abre takes
 * the year from the client record and the month from the start of Mes, then abreConsultas opens
 * three queries under one filter: what came in before the month, what went out before it, and the
 * month's movements per product and cost centre. montaFluxo walks the movements in query order and
 * writes qrFluxo, the dataset the report reads. Imprime runs these steps, prints and then closes
 * the datasets, so a caller that wants the rows must use abre instead.
 */
#include "annexes/AnexoII.h"

#include <QDate>
#include <QHash>

#include "annexes/AnexoLista.h"
#include "common/dm.h"
#include "common/funcoes_vrx.h"
#include "platform/Decimal.h"

namespace vrx {

const DescricaoAnexo kAnexoII{"ANEXO II",   "Demonstrativo do Fluxo de Almoxarifado",
                              PapelCarta(), Assinaturas::Autoridade,
                              false,        "Responsável p/ Almoxarifado"};

namespace {

// Goes in right after a select list, so the text must start with a space. The left joins keep
// requisitions without a cost centre, but a filter on CC.DESTINO or D.EMPRESA drops them, as NULL
// matches nothing.
const char* const kOrigem =
    " FROM ICADREQ I"
    " INNER JOIN REQUI R ON R.ID_REQUI = I.ID_REQUI"
    " LEFT JOIN CENTROCUSTO CC ON CC.CODCCUSTO = R.CODCCUSTO"
    " LEFT JOIN DESTINO D ON D.COD = CC.DESTINO";

// Quantities moved before the month, per product.
const char* const kSqlAnterior =
    "SELECT I.CADPRO, SUM(I.%1) AS %2%3"
    " WHERE (R.DATAE < :INICIO OR R.DTPAG < :INICIO)%4"
    " GROUP BY I.CADPRO ORDER BY I.CADPRO";

// Sorted by description, quantity out, quantity in and cost centre name. A product's line with 0
// out comes before one with 8 out, so receipts enter the running stock ahead of issues. DESTINO
// here is the cost centre's code and DESTI its name, and it is the name that montaFluxo copies to
// the statement.
const char* const kSqlMovto =
    "SELECT 1 AS GRUPO, I.CADPRO, E.DISC1, E.UNID1, CC.CODCCUSTO AS DESTINO, CC.DESCR AS DESTI,"
    " SUM(I.QUAN1) AS QUAN1, SUM(I.QUAN2) AS QUAN2, SUM(I.VATO1) AS VATO1%1"
    " LEFT JOIN CADEST E ON E.CADPRO = I.CADPRO"
    " WHERE (R.ENTR = 'S' OR R.SAID = 'S')"
    " AND (R.DATAE BETWEEN :INICIO AND :FIM OR R.DTPAG BETWEEN :INICIO AND :FIM)%2"
    " GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 3, 8, 7, 6";

struct Campo {
    const char* nome;
    FieldType tipo;
    int tamanho;
    int escala;
};

// The statement's columns. Quantities keep the four decimals the
// warehouse counts in; the average cost is a quotient.
const Campo kCamposFluxo[] = {
    {"GRUPO", FieldType::Integer, 0, 0},    {"CADPRO", FieldType::String, 11, 0},
    {"DISC1", FieldType::String, 50, 0},    {"UNID1", FieldType::String, 5, 0},
    {"SALDOANT", FieldType::Numeric, 0, 4}, {"ENTRADAS", FieldType::Numeric, 0, 4},
    {"SAIDAS", FieldType::Numeric, 0, 4},   {"SALDO", FieldType::Numeric, 0, 4},
    {"CUSTOMEDIO", FieldType::Float, 0, 0}, {"CUSTOTOTAL", FieldType::Numeric, 0, 2},
    {"DESTINO", FieldType::String, 60, 0},
};

const char* const kQuantidade = "#,0.####;-#,0.####";
// Two decimals at least and a third when there is one: 7.1 shows as 7.10, and 7.125 in full.
const char* const kCusto = "#,0.00#;-#,0.00#";
const ReportFont kTexto{7};
const ReportFont kNegrito{7, true};

// A column of the statement: heading (one or two lines), field, mask.
struct Coluna {
    const char* nome;
    qreal x, largura;
    const char* titulo1;
    const char* titulo2;
    const char* campo;
    const char* mascara;
    Qt::Alignment alinhamento;
};

// A heading without a second line holds an empty string, not a null pointer, since layout reads
// its first character. The last column ends at 174.5 + 21.4 = 195.9.
const Coluna kColunas[] = {
    {"disc1", 0, 40, "Descrição do Material", "", "DISC1", "", Qt::AlignLeft},
    {"unid1", 41, 11, "Unidade", "", "UNID1", "", Qt::AlignLeft},
    {"saldoAnt", 53, 18, "Estoque", "Anterior", "SALDOANT", kQuantidade, Qt::AlignRight},
    {"entradas", 72, 17, "Entradas", "", "ENTRADAS", kQuantidade, Qt::AlignRight},
    {"saidas", 90, 17, "Saídas", "", "SAIDAS", kQuantidade, Qt::AlignRight},
    {"saldo", 108, 18, "Estoque", "Atual", "SALDO", kQuantidade, Qt::AlignRight},
    {"custoMedio", 129, 20, "Custo Médio", "", "CUSTOMEDIO", kCusto, Qt::AlignRight},
    {"custoTotal", 152, 20, "Custo Total", "", "CUSTOTOTAL", kCusto, Qt::AlignRight},
    {"destino", 174.5, 21.4, "Destino", "", "DESTINO", "", Qt::AlignLeft},
};

// The 5 leaves room for the unit line, 4 high, between the annex's heading and the column titles.
constexpr qreal kTopoTitulos = ImpressaoAnexo::alturaCabecalho() + 5;

Decimal decimalDe(const Field& f) { return f.isNull() ? Decimal() : f.asDecimal(); }

// What each product had before the month, NULLs counting as nothing.
QHash<QString, Decimal> porProduto(ClientDataSet& ds, const char* campo) {
    QHash<QString, Decimal> quantidades;
    // The query groups by CADPRO, so a product comes up once; a repeated one would overwrite the
    // earlier quantity, not add to it.
    for (ds.first(); !ds.eof(); ds.next())
        quantidades.insert(ds.fieldByName("CADPRO").asString(), decimalDe(ds.fieldByName(campo)));
    return quantidades;
}

}  // namespace

TAnexoII::TAnexoII(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : contexto_(contexto), impressao_(contexto, kAnexoII, portal), relatorio_(layout()) {
    // qrFluxo gets no connection because montaFluxo fills it in memory.
    for (ClientDataSet* ds : {&qrEnt_Ant, &qrSai_Ant, &qrMovto}) ds->setConnection(&contexto.dm.Conexao);
}

ReportDefinition TAnexoII::layout() {
    ReportBand cabecalho = impressao_.cabecalho();
    // Makes room for two title lines of 4 each and the rule drawn at 9.
    cabecalho.height = kTopoTitulos + 10;
    const qreal w = impressao_.largura();
    cabecalho.add(ReportElement::parameter("ppUnidade", {0, ImpressaoAnexo::alturaCabecalho(), w, 4}, "UNIDADE")
                      .withFont({8, true}));
    ReportBand detalhe;
    detalhe.height = 4.5;
    for (const Coluna& c : kColunas) {
        cabecalho.add(ReportElement::label(QString("titulo_") + c.nome, {c.x, kTopoTitulos, c.largura, 4}, c.titulo1)
                          .align(c.alinhamento)
                          .withFont(kNegrito));
        if (*c.titulo2)
            cabecalho.add(
                ReportElement::label(QString("titulo2_") + c.nome, {c.x, kTopoTitulos + 4, c.largura, 4}, c.titulo2)
                    .align(c.alinhamento)
                    .withFont(kNegrito));
        ReportElement campo = ReportElement::field(c.nome, {c.x, 0.5, c.largura, 3.5}, c.campo, c.mascara)
                                  .align(c.alinhamento)
                                  .withFont(kTexto);
        if (c.alinhamento == Qt::AlignLeft) campo.wrap();
        detalhe.add(std::move(campo));
    }
    cabecalho.add(ReportElement::lineElement("linhaTitulos", {0, kTopoTitulos + 9, w, kTopoTitulos + 9}));

    ReportSection secao;
    secao.pageHeader = std::move(cabecalho);
    secao.body.source = &ppFluxo_;
    secao.body.detail = std::move(detalhe);
    secao.summary = impressao_.assinaturas();
    ReportDefinition def;
    def.page = kAnexoII.papel;
    def.sections.push_back(std::move(secao));
    return def;
}

void TAnexoII::abreConsultas(const QDate& inicio, const QDate& fim, FiltroAlmoxarifado Opcao,
                             const QString& CodDestino) {
    // Stays empty when the unit's code is blank, which leaves the requisitions unfiltered by unit.
    QString filtro;
    QVariantMap params{{"INICIO", inicio}};
    if (Opcao == FiltroAlmoxarifado::UnidadeSetor && !CodDestino.trimmed().isEmpty()) {
        filtro = " AND CC.DESTINO = :CODDESTINO";
        params.insert("CODDESTINO", CodDestino.trimmed());
    } else if (Opcao == FiltroAlmoxarifado::Entidade) {
        filtro = CondicaoEntidade(contexto_.selecao, "D.EMPRESA", params);
    }
    const auto abre = [](ClientDataSet& ds, const QString& sql, const QVariantMap& p) {
        ds.close();
        ds.setCommandText(sql);
        ds.params() = p;
        ds.open();
    };
    abre(qrEnt_Ant, QString(kSqlAnterior).arg("QUAN1", "QTDE", kOrigem, filtro), params);
    abre(qrSai_Ant, QString(kSqlAnterior).arg("QUAN2", "QTDS", kOrigem, filtro), params);
    // FIM is added this late because the two queries above have no such parameter.
    params.insert("FIM", fim);
    abre(qrMovto, QString(kSqlMovto).arg(kOrigem, filtro), params);
}

// Each product's stock runs on from its own last line, whatever lines of
// other products (of the same description, say) come between.
void TAnexoII::montaFluxo() {
    const QHash<QString, Decimal> entradasAnt = porProduto(qrEnt_Ant, "QTDE");
    const QHash<QString, Decimal> saidasAnt = porProduto(qrSai_Ant, "QTDS");
    QHash<QString, Decimal> estoque;
    // The field list is cleared before it is rebuilt, or a second abre would add the same names
    // again.
    qrFluxo.close();
    qrFluxo.clearFields();
    for (const Campo& c : kCamposFluxo) qrFluxo.addField(c.nome, c.tipo, c.tamanho, c.escala);
    qrFluxo.createDataSet();
    // A product with stock but no movement in the month gets no line, as the loop follows qrMovto
    // alone.
    for (qrMovto.first(); !qrMovto.eof(); qrMovto.next()) {
        const QString produto = qrMovto.fieldByName("CADPRO").asString();
        // Just the product's first line takes the stock from before the month; a product missing
        // from either hash counts as zero there.
        if (!estoque.contains(produto)) estoque.insert(produto, entradasAnt.value(produto) - saidasAnt.value(produto));
        const Decimal anterior = estoque.value(produto);
        const Decimal entradas = decimalDe(qrMovto.fieldByName("QUAN1"));
        const Decimal saidas = decimalDe(qrMovto.fieldByName("QUAN2"));
        // With 10 in and 3 out before the month, the first line starts at 7; 5 in and 2 out make
        // 10, and the product's next line starts from that 10.
        const Decimal saldo = entradas + anterior - saidas;
        qrFluxo.append();
        for (const char* campo : {"GRUPO", "CADPRO", "DISC1", "UNID1"})
            qrFluxo.fieldByName(campo).setValue(qrMovto.fieldByName(campo).value());
        qrFluxo.fieldByName("SALDOANT").setValue(QVariant::fromValue(anterior));
        qrFluxo.fieldByName("ENTRADAS").setValue(QVariant::fromValue(entradas));
        qrFluxo.fieldByName("SAIDAS").setValue(QVariant::fromValue(saidas));
        qrFluxo.fieldByName("SALDO").setValue(QVariant::fromValue(saldo));
        // Avoids dividing by zero and leaves both cost columns unset on lines without entries. The
        // average covers the line's own entries, not the stock carried in: 90.00 for 5 units gives
        // 18.
        if (entradas > Decimal()) {
            const Decimal valor = decimalDe(qrMovto.fieldByName("VATO1"));
            qrFluxo.fieldByName("CUSTOMEDIO").setValue(valor.toDouble() / entradas.toDouble());
            qrFluxo.fieldByName("CUSTOTOTAL").setValue(QVariant::fromValue(valor));
        }
        qrFluxo.fieldByName("DESTINO").setValue(qrMovto.fieldByName("DESTI").value());
        qrFluxo.post();
        estoque.insert(produto, saldo);
    }
    qrFluxo.first();
    relatorio_.invalidate();
}

void TAnexoII::abre(const QString& Mes, FiltroAlmoxarifado Opcao, const QString& CodDestino) {
    ClientDataSet& cliente = contexto_.dm.qrCliente;
    cliente.open();
    cliente.first();
    // The statement's year is this one, not that of the period chosen in the annex list.
    const int ano = cliente.fieldByName("MEXER").asInteger();
    cliente.close();
    // "03 - Março" gives 3. A text that doesn't start with a number gives 0, and the dates built
    // from it are invalid.
    const int mes = Mes.left(2).toInt();
    abreConsultas(QDate(ano, mes, 1), QDate(ano, mes, UltimoDiaMes(mes, ano)), Opcao, CodDestino);
    montaFluxo();
}

void TAnexoII::fecha() {
    for (ClientDataSet* ds : {&qrEnt_Ant, &qrSai_Ant, &qrMovto, &qrFluxo}) ds->close();
}

QString TAnexoII::Imprime(const QString& Mes, const QString& Destino, FiltroAlmoxarifado Opcao,
                          const QString& CodDestino) {
    abre(Mes, Opcao, CodDestino);
    const bool comUnidade = Opcao == FiltroAlmoxarifado::UnidadeSetor && !Destino.trimmed().isEmpty();
    // Set in both cases, so that the label of an earlier print doesn't stay. The label follows
    // Destino while the filter follows CodDestino, so a caller must pass a matching pair.
    relatorio_.setParameter("UNIDADE", comUnidade ? "UNIDADE/SETOR: " + Destino.trimmed() : QString());
    const QString arquivo = impressao_.imprime(relatorio_, Mes);
    // Must come after the print, which reads qrFluxo through ppFluxo_.
    fecha();
    return arquivo;
}

}  // namespace vrx
