/*
 * Turns one list of column descriptions into headings, detail line and totals, so a column keeps
 * its place and width from heading to sum. Coordinates are relative to the band that receives
 * them, which is why the headings take a top and stacked bands are shifted. Nothing is kept
 * between calls: bands come back by value or grow in place.
 */
#include "annexes/ColunasAnexo.h"

#include <algorithm>
#include <string_view>

#include "annexes/ImpressaoAnexo.h"

namespace vrx {

namespace {

constexpr qreal kLinhaTitulo = 4;

// Tests one flag, so a left alignment combined with a vertical one still counts as text.
bool ehTexto(const ColunaAnexo& c) { return c.alinhamento & Qt::AlignLeft; }

// The line number keeps names apart within a band: "titulo_valor", then "titulo2_valor".
QString nomeTitulo(const ColunaAnexo& c, std::size_t linha) {
    return (linha == 0 ? QString("titulo_") : QString("titulo%1_").arg(linha + 1)) + c.nome;
}

}  // namespace

// Compares the characters, not the pointers; mascara must not be null.
bool ColunaAnexo::valor() const { return std::string_view(mascara) == kMascaraValor; }

qreal alturaTitulos(std::span<const ColunaAnexo> colunas) {
    std::size_t linhas = 1;
    for (const ColunaAnexo& c : colunas) linhas = std::max(linhas, c.titulos.size());
    return kLinhaTitulo * static_cast<qreal>(linhas);
}

void TitulosColunas(ReportBand& band, std::span<const ColunaAnexo> colunas, qreal topo, qreal largura,
                    const ReportFont& fonte) {
    for (const ColunaAnexo& c : colunas) {
        const Qt::Alignment alinhamento = ehTexto(c) ? Qt::AlignLeft : c.alinhamento;
        // A blank line is skipped but keeps its index, so the text after it stays at its own
        // height.
        for (std::size_t i = 0; i < c.titulos.size(); ++i)
            if (*c.titulos[i])
                band.add(ReportElement::label(
                             nomeTitulo(c, i),
                             {c.x, topo + kLinhaTitulo * static_cast<qreal>(i), c.largura, kLinhaTitulo}, c.titulos[i])
                             .align(alinhamento | Qt::AlignTop)
                             .withFont(fonte));
    }
    // With topo 0 and two-line headings the rule falls at 8.5 mm and the band is at least 10 mm
    // high.
    const qreal base = topo + alturaTitulos(colunas) + 0.5;
    band.add(ReportElement::lineElement("linhaTitulos", {0, base, largura, base}));
    band.height = std::max(band.height, base + 1.5);
}

ReportPageSetup PapelCartaDeitado() {
    ReportPageSetup papel = PapelCarta();
    papel.orientation = QPageLayout::Landscape;
    return papel;
}

ReportBand DetalheColunas(std::span<const ColunaAnexo> colunas, const ReportFont& fonte, qreal altura,
                          bool valorNuloZero) {
    ReportBand detalhe;
    detalhe.height = altura;
    for (const ColunaAnexo& c : colunas) {
        if (!c.campo) continue;
        ReportElement campo = ReportElement::field(c.nome, {c.x, 0.5, c.largura, altura - 1}, c.campo, c.mascara)
                                  .align(c.alinhamento)
                                  .withFont(fonte);
        if (ehTexto(c)) campo.wrap();
        if (valorNuloZero && c.valor()) campo.nullAsZero();
        detalhe.add(std::move(campo));
    }
    return detalhe;
}

ReportBand TotaisColunas(std::span<const ColunaAnexo> colunas, const QString& rotulo, const QString& prefixo,
                         const ReportFont& fonte) {
    ReportBand band;
    band.height = 7;
    const auto primeira = std::find_if(colunas.begin(), colunas.end(), [](const ColunaAnexo& c) { return c.soma; });
    // Without a summed column the band is 7 mm of blank space.
    if (primeira == colunas.end()) return band;
    // Takes the last column as the rightmost one, so columns must be listed from left to right.
    const qreal fim = colunas.back().x + colunas.back().largura;
    band.add(ReportElement::lineElement("linha_" + prefixo, {primeira->x, 0.5, fim, 0.5}));
    band.add(ReportElement::label("rotulo_" + prefixo, {0, 1.5, std::max<qreal>(primeira->x - 2, 20), 4}, rotulo)
                 .align(Qt::AlignRight)
                 .withFont(fonte));
    for (const ColunaAnexo& c : colunas)
        if (c.soma)
            band.add(ReportElement::sum(prefixo + c.campo, {c.x, 1.5, c.largura, 4}, c.campo, c.mascara)
                         .align(Qt::AlignRight)
                         .withFont(fonte)
                         .nullAsZero());
    return band;
}

ReportBand Empilha(ReportBand cima, const ReportBand& baixo) {
    const qreal deslocamento = cima.height;
    // Copies each element, because baixo is const, and moves both rect and line since either may
    // hold its position.
    for (ReportElement e : baixo.elements) {
        e.rect.translate(0, deslocamento);
        e.line.translate(0, deslocamento);
        cima.add(std::move(e));
    }
    cima.height += baixo.height;
    return cima;
}

}  // namespace vrx
