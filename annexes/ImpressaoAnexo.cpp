/*
 * Builds the header and signature bands that the annexes share, and runs a finished report through
 * preview, PDF and publication. The bands hold named parameters instead of values: cabecalho() and
 * assinaturas() place them while the report is laid out, and imprime() sets the values under the
 * same names just before the preview. A name changed on one side must therefore change on the
 * other. The header values come from the shared data module and the annex list's selection, those
 * of the signers from cdsASSINAR.
 */
#include "annexes/ImpressaoAnexo.h"

#include "common/Configuracao.h"
#include "common/Funcoes.h"
#include "common/ImprimePdf.h"
#include "common/dm.h"
#include "export/udmGeral.h"

namespace vrx {

namespace {

const char* const kSubgrupoPortal = "RELPRESTACAO";

const ReportFont kTexto{8};
const ReportFont kNegrito{8, true};

// The first row of a header dataset, opened for the reading only when it
// was closed.
template <typename Leitura>
void leCabecalho(ClientDataSet& ds, Leitura leitura) {
    // The dataset is shared, so one found open is left open, though its cursor has moved to the
    // first row. leitura also runs when there are no rows.
    const bool fechar = !ds.active();
    if (fechar) ds.open();
    ds.first();
    leitura(ds);
    if (fechar) ds.close();
}

// One signer: a line to sign on, the name, the office and the CPF.
void assinante(ReportBand& band, const QString& papel, qreal x, qreal y, qreal largura) {
    band.add(ReportElement::lineElement("linha" + papel, {x, y, x + largura, y}));
    band.add(ReportElement::parameter("nome" + papel, {x, y + 1, largura, 4}, "NOME_" + papel)
                 .align(Qt::AlignHCenter)
                 .withFont(kNegrito));
    band.add(ReportElement::parameter("cargo" + papel, {x, y + 5, largura, 4}, "CARGO_" + papel)
                 .align(Qt::AlignHCenter)
                 .withFont(kTexto)
                 .wrap());
    band.add(ReportElement::parameter("cpf" + papel, {x, y + 9, largura, 4}, "CPF_" + papel)
                 .align(Qt::AlignHCenter)
                 .withFont(kTexto));
}

// Who signs beside whom, as the columns of the signature dataset name them.
struct Assinante {
    const char* papel;  // suffix of the report's parameters
    const char* nome;
    const char* cargo;
    const char* cpf;
};

// The first name is the parameter suffix and the rest are dataset columns, and they need not
// agree: column NOME_AUTORID fills parameter NOME_AUTORIDADE.
const Assinante kAutoridade{"AUTORIDADE", "NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID"};
const Assinante kContador{"CONTADOR", "NOME_CONT", "CARGO_CONTADOR", "CPF_CONT"};
const Assinante kTesoureiro{"TESOUREIRO", "NOME_TESOU", "CARGO_TESOU", "CPF_TESOU"};

// Both the layout and the filling of the signature block ask here, so each parameter placed is
// also one that gets a value. The order is left to right on the page. A new Assinaturas value
// without a case here prints no signers.
std::vector<Assinante> assinantesDe(Assinaturas quem) {
    switch (quem) {
    case Assinaturas::AutoridadeContador:
        return {kAutoridade, kContador};
    case Assinaturas::Autoridade:
        return {kAutoridade};
    case Assinaturas::AutoridadeTesoureiro:
        return {kAutoridade, kTesoureiro};
    case Assinaturas::Nenhuma:
        break;
    }
    return {};
}

}  // namespace

ReportPageSetup PapelCarta() {
    ReportPageSetup papel;
    papel.paper = QPageSize::Letter;
    return papel;
}

// The paper size is not set, so these sheets are A4 only through the default of ReportPageSetup.
ReportPageSetup PapelA4(QPageLayout::Orientation orientacao) {
    ReportPageSetup papel;
    papel.orientation = orientacao;
    return papel;
}

// All three arguments are kept as references, so they must outlive this object; a temporary
// description or portal identity would dangle.
ImpressaoAnexo::ImpressaoAnexo(ContextoAnexos& contexto, const DescricaoAnexo& descricao,
                               const IdentidadePortal& portal)
    : contexto_(contexto), descricao_(descricao), portal_(portal) {}

qreal ImpressaoAnexo::largura() const {
    const ReportPageSetup& p = descricao_.papel;
    return p.size().width() - p.margins.left() - p.margins.right();
}

ReportBand ImpressaoAnexo::cabecalho() const {
    const qreal w = largura();
    const qreal metade = w / 2;
    ReportBand band;
    band.height = alturaCabecalho();
    band.add(ReportElement::parameter("cliente", {0, 0, w - 30, 5}, "CLNT1").withFont({10, true}));
    band.add(
        ReportElement::pageNumber("pagina", {w - 30, 0, 30, 5}, "Página: {n}").align(Qt::AlignRight).withFont(kTexto));
    band.add(ReportElement::parameter("endereco", {0, 5, w, 4}, "END_CGC").withFont(kTexto));
    band.add(
        ReportElement::label("anexo", {0, 10, w, 6}, descricao_.numero).align(Qt::AlignHCenter).withFont({12, true}));
    band.add(
        ReportElement::parameter("lblTitulo", {0, 16, w, 5}, "TITULO").align(Qt::AlignHCenter).withFont({10, true}));
    band.add(
        ReportElement::parameter("ppresolucao", {0, 21, w, 4}, "RESOLUCAO").align(Qt::AlignHCenter).withFont(kTexto));
    band.add(ReportElement::parameter("LReferencia", {0, 26, metade, 4}, "REFERENCIA").withFont(kNegrito));
    // The reference keeps to the left half whether or not the link is printed beside it.
    if (descricao_.mostraVinculo)
        band.add(ReportElement::parameter("ppVinc", {metade, 26, metade, 4}, "VINCULO")
                     .align(Qt::AlignRight)
                     .withFont(kTexto));
    band.add(ReportElement::parameter("ppEntidade", {0, 30, w, 4}, "ENTIDADE").withFont(kNegrito));
    band.add(ReportElement::lineElement("linhaCabecalho", {0, 35, w, 35}));
    return band;
}

// Appends the signers to a copy of acima. With acima 10 high and a caption, the caption sits at
// 18, the signing lines at 30 and the band grows to 46; without a caption the lines are at 26 and
// the height is 42. With no signers acima comes back unchanged and the caption is left out too.
ReportBand ImpressaoAnexo::assinaturas(const ReportBand& acima) const {
    const std::vector<Assinante> quem = assinantesDe(descricao_.assinaturas);
    ReportBand band = acima;
    if (quem.empty()) return band;
    const qreal w = largura();
    const qreal inicio = acima.height;
    const qreal topo = inicio + (descricao_.legendaAssinaturas ? 20 : 16);
    band.height = topo + 16;
    if (descricao_.legendaAssinaturas)
        band.add(ReportElement::label("legendaAssinaturas", {0, inicio + 8, w, 4}, descricao_.legendaAssinaturas)
                     .withFont(kNegrito));
    // Each signer is centred in an equal column. For a width of 190 and two signers the columns
    // are 95, the lines min(80, 85) = 80, starting at 7.5 and 102.5; a single signer starts at 55.
    // Taking 10 off the column keeps neighbouring lines apart when the page is narrow.
    const qreal coluna = w / static_cast<qreal>(quem.size());
    const qreal larguraAssinatura = std::min<qreal>(80, coluna - 10);
    for (std::size_t i = 0; i < quem.size(); ++i) {
        const qreal x = coluna * static_cast<qreal>(i) + (coluna - larguraAssinatura) / 2;
        assinante(band, quem[i].papel, x, topo, larguraAssinatura);
    }
    return band;
}

void ImpressaoAnexo::preencheCabecalho(Report& relatorio, const QString& Mes) const {
    Tdm& dm = contexto_.dm;
    leCabecalho(dm.qrCliente, [&](ClientDataSet& ds) {
        const QString ano = ds.fieldByName("MEXER").asString();
        // The month name starts at index 5 of the month text, after the number and the dash: "03 -
        // Março" gives "Março". A text in another shape would be cut in the wrong place.
        relatorio.setParameter("REFERENCIA", descricao_.referenciaAno
                                                 ? "Referência : " + ano
                                                 : "Referência : " + Mes.mid(5, 10) + " de " + ano);
    });
    leCabecalho(dm.cdsCabRel, [&](ClientDataSet& ds) {
        relatorio.setParameter("CLNT1", ds.fieldByName("CLNT1").asString());
        relatorio.setParameter("END_CGC", ds.fieldByName("END_CGC").asString());
    });
    relatorio.setParameter("TITULO", QString(descricao_.titulo).toUpper());
    relatorio.setParameter("RESOLUCAO", contexto_.TextoResolucao);
    relatorio.setParameter("ENTIDADE", TextoEntidade(contexto_.selecao));
    relatorio.setParameter("VINCULO", TextoVinculo(contexto_.selecao));
}

void ImpressaoAnexo::preencheAssinaturas(Report& relatorio) const {
    ClientDataSet& assinar = contexto_.udm.cdsASSINAR;
    // Unlike the header datasets, this one is not opened here: while it is closed no signer
    // parameter is set. Open but empty, it sets them all to blank, without the "CPF: " label. All
    // signers come from the one first row.
    if (!assinar.active()) return;
    assinar.first();
    for (const Assinante& a : assinantesDe(descricao_.assinaturas)) {
        const QString papel = a.papel;
        const bool vazio = assinar.isEmpty();
        relatorio.setParameter("NOME_" + papel, vazio ? QString() : assinar.fieldByName(a.nome).asString());
        relatorio.setParameter("CARGO_" + papel, vazio ? QString() : assinar.fieldByName(a.cargo).asString());
        relatorio.setParameter("CPF_" + papel, vazio ? QString() : "CPF: " + assinar.fieldByName(a.cpf).asString());
    }
}

QString ImpressaoAnexo::PastaPortal(const QString& Ano) {
    const QString pasta = CaminhoLocal("AP", "PORTAL\\" + Ano + "\\");
    CriaDiretorio(pasta);
    return pasta;
}

QString ImpressaoAnexo::imprime(Report& relatorio, const QString& Mes) {
    preencheCabecalho(relatorio, Mes);
    preencheAssinaturas(relatorio);
    // The parameters must be set by now, as the preview and the PDF both use them.
    contexto_.visualiza(relatorio);
    // The first two characters of the month text end the name: prefix VRXQZ_ANX01_ with "03 -
    // Março" gives VRXQZ_ANX01_03.PDF. Entity and link are not part of it, so prints of one annex
    // for the same month share a file name.
    const QString arquivo = fileInFolder(PastaPortal(contexto_.selecao.Ano), portal_.prefixoPdf + Mes.left(2) + ".PDF");
    ImprimePdf(relatorio, "PDF", arquivo);
    // This follows ImprimePdf because it is given the path of the file written there.
    contexto_.dm.SALVA_WEB(kSubgrupoPortal, portal_.codigo, portal_.titulo, Mes, arquivo);
    return arquivo;
}

}  // namespace vrx
