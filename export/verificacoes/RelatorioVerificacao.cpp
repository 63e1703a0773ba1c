/*
 * Turns a check's description into a printable report, one section for each pair of part and
 * dataset. The helpers build bands: lines of text, column headings and the detail row. Headings
 * and detail add up the same column widths from the left, which keeps each value under its
 * heading. The constructor joins these bands to a source over the part's dataset and fills in the
 * shared header last.
 */
#include "export/verificacoes/RelatorioVerificacao.h"

#include "export/CabecalhoVerificacao.h"
#include "platform/ClientDataSet.h"

namespace vrx {

namespace {

constexpr qreal kLargura = 190;
constexpr qreal kLinha = 5;
const ReportFont kNegrito{8, true};

// Lines of text, one under the other, each as wide as the page.
ReportBand notas(const QStringList& linhas, const QString& prefixo) {
    ReportBand band;
    for (int i = 0; i < linhas.size(); ++i)
        band.add(
            ReportElement::label(prefixo + QString::number(i), {0, i * kLinha, kLargura, kLinha}, linhas[i]).wrap());
    // Text is followed by a gap of 2: three lines take 3 * 5 + 2 = 17, while an empty list takes
    // no height at all.
    band.height = linhas.size() * kLinha + (linhas.isEmpty() ? 0 : 2);
    return band;
}

ReportBand titulos(const std::vector<ColunaVerificacao>& colunas, qreal topo) {
    ReportBand band;
    qreal x = 0;
    for (const ColunaVerificacao& c : colunas) {
        band.add(ReportElement::label("titulo" + c.campo, {x, topo, c.largura, kLinha}, c.titulo)
                     .withFont(kNegrito)
                     .showWhen(c.mostraQuando));
        // Moves on even when mostraQuando can hide the column, so the columns after it keep their
        // place.
        x += c.largura;
    }
    band.add(ReportElement::lineElement("sob", {0, topo + kLinha, kLargura, topo + kLinha}));
    band.height = topo + kLinha + 1;
    return band;
}

ReportBand detalhe(const std::vector<ColunaVerificacao>& colunas) {
    ReportBand band;
    qreal x = 0;
    for (const ColunaVerificacao& c : colunas) {
        // One millimetre narrower than the column, so neighbouring values do not touch.
        ReportElement e =
            ReportElement::field("valor" + c.campo, {x, 0, c.largura - 1, kLinha - 1}, c.campo, c.mascara);
        // A mask on a date column aligns it to the right too, not just amounts.
        if (!c.mascara.isEmpty()) e.align(Qt::AlignRight);
        e.showWhen(c.mostraQuando);
        band.add(std::move(e));
        x += c.largura;
    }
    band.height = kLinha;
    return band;
}

}  // namespace

RelatorioVerificacao::RelatorioVerificacao(const DescricaoVerificacao& descricao,
                                           const std::vector<ClientDataSet*>& dados, ClientDataSet& qrCliente) {
    // Stops at the shorter of the two lists; a part without a dataset is not printed.
    for (size_t i = 0; i < descricao.partes.size() && i < dados.size(); ++i) {
        const ParteVerificacao& parte = descricao.partes[i];
        // The section keeps a pointer to this source. A deque leaves its elements in place when it
        // grows at the end; a vector could move them and break the earlier sections.
        fontes_.emplace_back(*dados[i]);
        ReportSection secao;
        secao.pageHeader = CabecalhoVerificacao(descricao.titulo);
        if (!descricao.subtitulo.isEmpty()) {
            secao.pageHeader.add(ReportElement::label("subtitulo", {0, 28, kLargura, 6}, descricao.subtitulo)
                                     .align(Qt::AlignHCenter)
                                     .withFont({10, true}));
            secao.pageHeader.height = 36;
        }
        secao.title = notas(parte.notasAntes, "nota");
        secao.body.source = &fontes_.back();
        if (parte.campoGrupo.isEmpty()) {
            // The headings go below the notes: one note takes 7, so they start at 7 and the band
            // becomes 13 high. titulos returns a new band, which is why the notes are added to it
            // again.
            secao.title = titulos(parte.colunas, secao.title.height);
            const ReportBand antes = notas(parte.notasAntes, "nota");
            for (const ReportElement& e : antes.elements) secao.title.add(e);
        } else {
            ReportGroup grupo;
            grupo.fieldName = parte.campoGrupo;
            grupo.keepTogether = true;
            // The headings start at 7 to leave room for the caption and the group's value, which
            // fill 1 to 6.
            grupo.header = titulos(parte.colunas, 7);
            grupo.header.add(
                ReportElement::label("rotuloGrupo", {0, 1, 55, kLinha}, parte.rotuloGrupo).withFont(kNegrito));
            grupo.header.add(
                ReportElement::field("grupo", {55, 1, kLargura - 55, kLinha}, parte.campoGrupo).withFont(kNegrito));
            secao.body.groups.push_back(std::move(grupo));
        }
        secao.body.detail = detalhe(parte.colunas);
        secao.summary = notas(parte.notasDepois, "rodape");
        relatorio_.definition().sections.push_back(std::move(secao));
    }
    PreencheCabecalhoVerificacao(relatorio_, qrCliente);
}

}  // namespace vrx
