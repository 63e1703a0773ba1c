// TAnexoXVI prints the goals and priorities, the list's last row, unnumbered; the list's "ANEXO XVI" is another.
#include "annexes/AnexoXVI.h"

#include "annexes/TextoRico.h"
#include "common/dm.h"

namespace vrx {

namespace {

// Prints goals grouped by entity and, within it, by programme, under a page header of its own
// instead of AnexoLista's. The constructor prepares query, calculated fields and layout; abre
// opens the rows and copies the client's data into report parameters; Imprimir does that, passes
// the report to the context's visualiza and closes the dataset. Rich texts go through textos, and
// the layout reads the _TEXTO fields in their place. The query takes no parameters, so the
// selected entity and period do not narrow it.
const ReportFont kTexto{8};
const ReportFont kNegrito{8, true};

// Rich texts are printed as their text; the objective is cast so that
// DISTINCT can compare it.
const char* const kSqlMetas =
    "SELECT DISTINCT A.EMPRESA, TE.NOME, E.PROGRAMA, TP.NOME AS NOMEPROGRAMA,"
    " CAST(TP.OBJETIVO AS VARCHAR(4000)) AS OBJETIVO, E.PROGRAMA || PJ.PROJATIV AS CODIGOMETA,"
    " PJ.NOME AS DESCRICAO_CODIGOMETA, TP.PUBLICO, PJ.UNIDADE, A.META2 AS META"
    " FROM PPA_ACOES A"
    " INNER JOIN PPA_PROGRAMA E ON E.CODPROG = A.CODPROG"
    " INNER JOIN PPA_CADASTRO B ON B.CODIGO = A.CODLEI"
    " INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = E.PROGRAMA"
    " INNER JOIN TABEMPRESA TE ON TE.EMPRESA = A.EMPRESA"
    " INNER JOIN TABPROJATIV PJ ON PJ.PROJATIV = A.PROJATIV"
    " ORDER BY A.EMPRESA, E.PROGRAMA, 6";

// Header, groups and detail share this width and the column positions below, which keeps them
// aligned. The last column takes what is left: 195.9 - 173 = 22.9.
constexpr qreal kLargura = 195.9;
// Columns: class, code, name, goal, unit. The goal is a number: its
// heading stands right, over the digits.
constexpr qreal kClasse = 0, kCodigo = 21, kDenominacao = 42, kMeta = 143, kUnidade = 173;

// The parameters CLNT1, ENDERE, CGC and DIRETRIZES are filled by abre; a name changed here must
// change there too.
ReportBand cabecalho() {
    ReportBand b;
    b.height = 36;
    b.add(ReportElement::parameter("CLNT1", {0, 0, kLargura - 30, 5}, "CLNT1").withFont({10, true}));
    b.add(ReportElement::pageNumber("pagina", {kLargura - 30, 0, 30, 5}, "Página: {n}")
              .align(Qt::AlignRight)
              .withFont(kTexto));
    b.add(ReportElement::parameter("ENDERE", {0, 5, kLargura, 4}, "ENDERE").withFont(kTexto));
    b.add(ReportElement::parameter("CGC", {0, 9, kLargura, 4}, "CGC").withFont(kTexto));
    b.add(ReportElement::parameter("lblDiretrizes", {0, 15, kLargura, 5}, "DIRETRIZES")
              .align(Qt::AlignHCenter)
              .withFont({10, true}));
    b.add(ReportElement::label("lblMetas", {0, 21, kLargura, 4}, "Metas e Prioridades (Art. 2º)")
              .align(Qt::AlignHCenter)
              .withFont(kNegrito));
    const struct {
        const char* nome;
        const char* texto;
        qreal x, largura;
        Qt::Alignment alinhamento;
    } titulos[] = {{"titulo_rotuloAcao", "CLASSE", kClasse, 20, Qt::AlignLeft},
                   {"titulo_CODIGOMETA", "CÓDIGO", kCodigo, 20, Qt::AlignLeft},
                   {"titulo_DESCRICAO_CODIGOMETA", "DENOMINAÇÃO", kDenominacao, 100, Qt::AlignLeft},
                   {"titulo_META", "META", kMeta, 25, Qt::AlignRight},
                   {"titulo_UNIDADE", "UNIDADE", kUnidade, kLargura - kUnidade, Qt::AlignLeft}};
    for (const auto& t : titulos)
        b.add(ReportElement::label(t.nome, {t.x, 29, t.largura, 4}, t.texto).align(t.alinhamento).withFont(kNegrito));
    // The numbers are the two end points of a horizontal line at 34, just below headings that end
    // at 29 + 4 = 33.
    b.add(ReportElement::lineElement("linhaTitulos", {0, 34, kLargura, 34}));
    return b;
}

// A group starts anew when its field changes from one row to the next, so kSqlMetas must keep
// sorting by EMPRESA and then PROGRAMA. Otherwise one entity would get several headers.
ReportGroup grupoEntidade() {
    ReportGroup g;
    g.fieldName = "EMPRESA";
    g.keepTogether = true;
    g.header.height = 6;
    g.header.add(ReportElement::label("rotuloOrgao", {kClasse, 1, 20, 4}, "ORGÃO").withFont(kNegrito));
    // The mask pads the code to two digits: 3 prints as 03.
    g.header.add(ReportElement::field("EMPRESA", {kCodigo, 1, 20, 4}, "EMPRESA", "00").withFont(kNegrito));
    g.header.add(
        ReportElement::field("NOME", {kDenominacao, 1, kLargura - kDenominacao, 4}, "NOME").withFont(kNegrito).wrap());
    return g;
}

ReportGroup grupoPrograma() {
    ReportGroup g;
    g.fieldName = "PROGRAMA";
    g.keepTogether = true;
    // Room for two lines: the objective starts at 5.5, is 4 high and so ends at 9.5.
    g.header.height = 10;
    g.header.add(ReportElement::label("rotuloPrograma", {kClasse, 1, 20, 4}, "Programa").withFont(kNegrito));
    g.header.add(ReportElement::field("PROGRAMA", {kCodigo, 1, 20, 4}, "PROGRAMA").withFont(kNegrito));
    g.header.add(ReportElement::field("NOMEPROGRAMA", {kDenominacao, 1, kLargura - kDenominacao, 4}, "NOMEPROGRAMA")
                     .withFont(kNegrito)
                     .wrap());
    g.header.add(ReportElement::label("rotuloObjetivo", {kClasse, 5.5, 20, 4}, "Objetivo").withFont(kTexto));
    // Reads the plain copy made by textos; OBJETIVO itself may still carry its formatting.
    g.header.add(ReportElement::field("OBJETIVO", {kDenominacao, 5.5, kLargura - kDenominacao, 4}, "OBJETIVO_TEXTO")
                     .withFont(kTexto)
                     .wrap());
    return g;
}

ReportBand detalhe() {
    ReportBand d;
    d.height = 5;
    d.add(ReportElement::label("rotuloAcao", {kClasse, 0.5, 20, 4}, "Ação").withFont(kTexto));
    d.add(ReportElement::field("CODIGOMETA", {kCodigo, 0.5, 20, 4}, "CODIGOMETA").withFont(kTexto));
    d.add(ReportElement::field("DESCRICAO_CODIGOMETA", {kDenominacao, 0.5, 100, 4}, "DESCRICAO_TEXTO")
              .withFont(kTexto)
              .wrap());
    // Decimals appear only where the goal has some: 12.5 keeps its digit, 12 shows none.
    d.add(ReportElement::field("META", {kMeta, 0.5, 25, 4}, "META", "#,0.##").align(Qt::AlignRight).withFont(kTexto));
    d.add(ReportElement::field("UNIDADE", {kUnidade, 0.5, kLargura - kUnidade, 4}, "UNIDADE").withFont(kTexto));
    return d;
}

// Runs as the dataset's calculation event. It writes just the two calculated fields, from the
// current row, and should not move or edit the dataset.
void textos(ClientDataSet& ds) {
    ds.fieldByName("OBJETIVO_TEXTO").setValue(TextoSemFormatacao(ds.fieldByName("OBJETIVO").asString()));
    ds.fieldByName("DESCRICAO_TEXTO").setValue(TextoSemFormatacao(ds.fieldByName("DESCRICAO_CODIGOMETA").asString()));
}

}  // namespace

// layout() runs in the initialiser list, before the body. It stores the address of fonte_ and
// field names but reads no rows, so the dataset can be prepared afterwards.
TAnexoXVI::TAnexoXVI(ContextoAnexos& contexto) : contexto_(contexto), relatorio_(layout()) {
    cdsMetas.setConnection(&contexto.dm.Conexao);
    // The query's ORDER BY 6 means CODIGOMETA by its place in the select list; a column inserted
    // before it would change the sort.
    cdsMetas.setCommandText(kSqlMetas);
    // Sized like the VARCHAR(4000) to which the query casts OBJETIVO.
    cdsMetas.addCalculatedField("OBJETIVO_TEXTO", FieldType::String, 4000);
    cdsMetas.addCalculatedField("DESCRICAO_TEXTO", FieldType::String, 200);
    cdsMetas.setOnCalcFields(textos);
}

ReportDefinition TAnexoXVI::layout() {
    ReportSection secao;
    secao.pageHeader = cabecalho();
    secao.body.source = &fonte_;
    // The order matters: entity is the outer group and programme the inner one, as in the query's
    // sort.
    secao.body.groups = {grupoEntidade(), grupoPrograma()};
    secao.body.detail = detalhe();
    ReportDefinition def;
    def.page = PapelCarta();
    def.sections.push_back(std::move(secao));
    return def;
}

void TAnexoXVI::abre() {
    // Closing first makes open run the query again, so a repeated abre does not keep the old rows.
    cdsMetas.close();
    cdsMetas.open();
    ClientDataSet& cliente = contexto_.dm.qrCliente;
    // qrCliente belongs to the shared data module, so it is closed at the end only if it was
    // closed on entry. If it was already open it stays open, but with its cursor on the first row.
    const bool fechar = !cliente.active();
    if (fechar) cliente.open();
    cliente.first();
    // The values are copied as text into parameters, so the report does not need qrCliente once it
    // is closed.
    relatorio_.setParameter("CLNT1", cliente.fieldByName("CLNT1").asString());
    relatorio_.setParameter("ENDERE", cliente.fieldByName("ENDERE").asString());
    relatorio_.setParameter("CGC", cliente.fieldByName("CGC").asString());
    relatorio_.setParameter("DIRETRIZES", "DIRETRIZES ORÇAMENTÁRIAS PARA O EXERCÍCIO FINANCEIRO DE " +
                                              cliente.fieldByName("MEXER").asString());
    if (fechar) cliente.close();
    relatorio_.invalidate();
}

void TAnexoXVI::Imprimir() {
    abre();
    // The report reads its rows from cdsMetas, so the dataset is closed only after visualiza
    // returns.
    contexto_.visualiza(relatorio_);
    cdsMetas.close();
}

// The portal identity is not used; the parameter gives this function the same signature as
// ExecutaAnexoX.
void ExecutaAnexoXVI(ContextoAnexos& contexto, const IdentidadePortal&) { TAnexoXVI(contexto).Imprimir(); }

}  // namespace vrx
