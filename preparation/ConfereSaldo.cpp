#include "preparation/ConfereSaldo.h"

#include "platform/Connection.h"

namespace vrx {

namespace {

// The period of a journal item: its month for ordinary kinds, 13 for the
// closing kinds 32 and 33, 14 for the final closing 34, 0 for the rest.
const char* const kMovimento =
    "CAST(CASE WHEN D.IE < 32 THEN EXTRACT(MONTH FROM D.DATAE) WHEN D.IE IN (32, 33) THEN 13"
    " WHEN D.IE = 34 THEN 14 ELSE 0 END AS INTEGER)";
// A missing debit or credit counts as zero, so that the other side of the
// item still reaches the balance.
const char* const kSomas =
    "CAST(SUM(COALESCE(D.DEBIT, 0)) AS NUMERIC(18,2)) AS DEBIT,"
    " CAST(SUM(COALESCE(D.CREDI, 0)) AS NUMERIC(18,2)) AS CREDI,"
    " CAST(SUM(COALESCE(D.CREDI, 0) - COALESCE(D.DEBIT, 0)) AS NUMERIC(18,2)) AS SALDO_CONTA";
// %1 the period, %2 the sums, %3 the entity condition. Without items
// there is no total either: nothing was found.
const char* const kSqlConta =
    "SELECT CAST(1 AS INTEGER) AS GRUPO, %1 AS MOVIMENTO, D.BALCO,"
    " CAST(SUBSTRING(P.TITCO FROM 1 FOR 90) AS VARCHAR(90)) AS TITCO, %2"
    " FROM CONDIA_VRX D LEFT JOIN CONPLA_VRX P ON P.BALCO = D.BALCO"
    " WHERE D.BALCO STARTING WITH :CONTA AND %3 GROUP BY 2, 3, 4"
    " UNION ALL"
    " SELECT 2, CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(21)), CAST('TOTAL ' AS VARCHAR(90)), %2"
    " FROM CONDIA_VRX D WHERE D.BALCO STARTING WITH :CONTA AND %3 HAVING COUNT(*) > 0"
    " ORDER BY 1, 2, 3";

// The entities whose items count. A unit code that matches no entity
// leaves only the items without one.
const char* const kEntidade = "D.UG = :EMPRESA";
const char* const kConsolidado =
    "(D.UG IN (SELECT T.EMPRESA FROM TABEMPRESA T WHERE T.CODAUDESP = :UNIDADE) OR D.UG IS NULL)";
const char* const kMunicipio = "(D.UG = 0 OR D.UG = :EMPRESA)";

// A code that is no number names nothing (NULL), rather than failing.
QVariant numero(const QString& texto) {
    bool ok = false;
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// --- the report --------------------------------------------------------------

constexpr qreal kLargura = 190;
const char* const kMascara = "#,0.00;-#,0.00";
const ReportFont kTitulo{12, true};
const ReportFont kNegrito{8, true};
const ReportFont kTexto{8};
const QColor kSombra(0xE8, 0xEE, 0xEC);

// The columns of the list: heading, field, where, alignment.
struct ColunaConta {
    const char* nome;
    const char* titulo;
    const char* campo;
    qreal x, largura;
    Qt::Alignment alinhamento;
    const char* mascara;
};
const ColunaConta kColunas[] = {
    {"balco", "Conta Contábel", "BALCO", 0, 40, Qt::AlignLeft, ""},
    {"movimento", "Movimento", "MOVIMENTO", 42, 22, Qt::AlignHCenter, ""},
    {"debit", "Total Débito", "DEBIT", 66, 40, Qt::AlignRight, kMascara},
    {"credi", "Total Crédito", "CREDI", 108, 40, Qt::AlignRight, kMascara},
    {"saldo", "Saldo", "SALDO_CONTA", 150, 40, Qt::AlignRight, kMascara},
};

bool total(const ReportRow& linha) { return linha.value("GRUPO").toInt() == 2; }

ReportBand cabecalho() {
    ReportBand band;
    band.height = 24;
    band.add(
        ReportElement::label("titulo", {0, 0, kLargura, 7}, "ANÁLISE DA CONTA CONTÁBIL MÊS A MÊS CONFORME DIÁRIO/RAZÃO")
            .align(Qt::AlignHCenter)
            .withFont(kTitulo));
    band.add(ReportElement::label("rotuloConta", {0, 10, 14, 5}, "CONTA:").withFont(kNegrito));
    band.add(ReportElement::parameter("titco", {15, 10, 135, 5}, "TITCO").withFont(kNegrito));
    band.add(ReportElement::pageNumber("pagina", {kLargura - 40, 10, 40, 5}, "Página {n} de {m}")
                 .align(Qt::AlignRight)
                 .withFont(kTexto));
    band.add(ReportElement::lineElement("linhaTopo", {0, 16, kLargura, 16}));
    for (const ColunaConta& c : kColunas)
        band.add(ReportElement::label(QString("titulo_") + c.nome, {c.x, 17, c.largura, 5}, c.titulo)
                     .align(c.alinhamento)
                     .withFont(kNegrito));
    band.add(ReportElement::lineElement("linhaTitulos", {0, 22.5, kLargura, 22.5}));
    return band;
}

// Every other line lies on a shade; the total names itself in the
// account's column.
ReportBand detalhe() {
    ReportBand band;
    band.height = 5;
    ReportElement sombra =
        ReportElement::box("sombra", {0, 0, kLargura, 5}).filled(kSombra).showWhen([](const ReportRow& linha) {
            return linha.ordinal() % 2 == 1;
        });
    sombra.penWidth = 0;
    band.add(std::move(sombra));
    for (const ColunaConta& c : kColunas) {
        ReportElement campo = ReportElement::field(c.nome, {c.x, 0.5, c.largura, 4}, c.campo, c.mascara)
                                  .align(c.alinhamento)
                                  .withFont(kTexto);
        if (QString(c.campo) == "BALCO") campo.showWhen([](const ReportRow& linha) { return !total(linha); });
        band.add(std::move(campo));
    }
    band.add(ReportElement::field("total", {kColunas[0].x, 0.5, kColunas[0].largura, 4}, "TITCO")
                 .withFont(kNegrito)
                 .showWhen(total));
    return band;
}

ReportDefinition layout(ReportDataSource* fonte) {
    ReportSection secao;
    secao.pageHeader = cabecalho();
    secao.body.source = fonte;
    secao.body.detail = detalhe();
    ReportDefinition def;
    def.sections.push_back(std::move(secao));
    return def;
}

}  // namespace

ConfereSaldo::ConfereSaldo(Connection& conexao) : relatorio_(layout(&ppConta_)) { cdsConta.setConnection(&conexao); }

void ConfereSaldo::Apura(const FiltroConfereSaldo& filtro) {
    const char* entidade = filtro.tipo != "1" ? kEntidade : filtro.consolidado ? kConsolidado : kMunicipio;
    cdsConta.close();
    cdsConta.setCommandText(QString(kSqlConta).arg(kMovimento, kSomas, entidade));
    cdsConta.params() = {
        {"CONTA", filtro.conta}, {"EMPRESA", numero(filtro.empresa)}, {"UNIDADE", numero(filtro.unidade)}};
    cdsConta.open();
}

Report& ConfereSaldo::relatorio() {
    relatorio_.setParameter("TITCO", cdsConta.active() && !cdsConta.isEmpty()
                                         ? cdsConta.valueAt(0, cdsConta.fieldByName("TITCO").index())
                                         : QVariant());
    relatorio_.invalidate();
    return relatorio_;
}

}  // namespace vrx
