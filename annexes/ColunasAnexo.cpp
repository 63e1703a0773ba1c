#include "annexes/ColunasAnexo.h"

#include <algorithm>

#include "annexes/ImpressaoAnexo.h"

namespace vrx {

namespace {

const ReportFont kTexto{7};
const ReportFont kNegrito{7, true};

bool ehTexto(const ColunaAnexo& c) { return c.alinhamento & Qt::AlignLeft; }

}  // namespace

void TitulosColunas(ReportBand& band, std::span<const ColunaAnexo> colunas, qreal topo, qreal largura) {
    for (const ColunaAnexo& c : colunas) {
        const Qt::Alignment alinhamento = ehTexto(c) ? Qt::AlignLeft : c.alinhamento;
        if (*c.titulo1)
            band.add(ReportElement::label(QString("titulo_") + c.nome, {c.x, topo, c.largura, 4}, c.titulo1)
                         .align(alinhamento).withFont(kNegrito));
        if (c.titulo2 && *c.titulo2)
            band.add(ReportElement::label(QString("titulo2_") + c.nome, {c.x, topo + 4, c.largura, 4}, c.titulo2)
                         .align(alinhamento).withFont(kNegrito));
    }
    band.add(ReportElement::lineElement("linhaTitulos", {0, topo + 8.5, largura, topo + 8.5}));
    band.height = std::max(band.height, topo + kAlturaTitulos);
}

ReportPageSetup PapelCartaDeitado() {
    ReportPageSetup papel = PapelCarta();
    papel.orientation = QPageLayout::Landscape;
    return papel;
}

ReportBand DetalheColunas(std::span<const ColunaAnexo> colunas) {
    ReportBand detalhe;
    detalhe.height = 4.5;
    for (const ColunaAnexo& c : colunas) {
        if (!c.campo) continue;
        ReportElement campo = ReportElement::field(c.nome, {c.x, 0.5, c.largura, 3.5}, c.campo, c.mascara)
                                  .align(c.alinhamento).withFont(kTexto);
        if (ehTexto(c)) campo.wrap();
        detalhe.add(std::move(campo));
    }
    return detalhe;
}

ReportBand TotaisColunas(std::span<const ColunaAnexo> colunas, const char* rotulo, const QString& prefixo) {
    ReportBand band;
    band.height = 7;
    const auto primeira = std::find_if(colunas.begin(), colunas.end(), [](const ColunaAnexo& c) { return c.soma; });
    if (primeira == colunas.end()) return band;
    const qreal fim = colunas.back().x + colunas.back().largura;
    band.add(ReportElement::lineElement("linhaTotal" + prefixo, {primeira->x, 0.5, fim, 0.5}));
    band.add(ReportElement::label("rotuloTotal" + prefixo, {0, 1.5, primeira->x - 2, 4}, rotulo)
                 .align(Qt::AlignRight).withFont(kNegrito));
    for (const ColunaAnexo& c : colunas)
        if (c.soma)
            band.add(ReportElement::sum("total" + prefixo + c.nome, {c.x, 1.5, c.largura, 4}, c.campo, c.mascara)
                         .align(Qt::AlignRight).withFont(kNegrito).nullAsZero());
    return band;
}

ReportBand Empilha(ReportBand cima, const ReportBand& baixo) {
    const qreal deslocamento = cima.height;
    for (ReportElement e : baixo.elements) {
        e.rect.translate(0, deslocamento);
        e.line.translate(0, deslocamento);
        cima.add(std::move(e));
    }
    cima.height += baixo.height;
    return cima;
}

}  // namespace vrx
