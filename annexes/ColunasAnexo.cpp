#include "annexes/ColunasAnexo.h"

#include <algorithm>

namespace vrx {

namespace {

constexpr qreal kLinhaTitulo = 4;

Qt::Alignment alinhamento(const ColunaAnexo& c) { return c.valor() ? Qt::AlignRight : Qt::AlignLeft; }

}  // namespace

qreal alturaTitulos(const ColunasAnexo& colunas) {
    std::size_t linhas = 1;
    for (const ColunaAnexo& c : colunas) linhas = std::max(linhas, c.titulos.size());
    return kLinhaTitulo * static_cast<qreal>(linhas);
}

void adicionaTitulos(ReportBand& band, const ColunasAnexo& colunas, qreal topo, const ReportFont& fonte,
                     qreal largura) {
    for (const ColunaAnexo& c : colunas)
        for (std::size_t i = 0; i < c.titulos.size(); ++i)
            band.add(ReportElement::label(QString("titulo%1_").arg(i + 1) + c.nome,
                                          {c.x, topo + kLinhaTitulo * static_cast<qreal>(i), c.largura, kLinhaTitulo},
                                          c.titulos[i])
                         .align(alinhamento(c) | Qt::AlignTop)
                         .withFont(fonte));
    const qreal base = topo + alturaTitulos(colunas) + 0.5;
    band.add(ReportElement::lineElement("linhaTitulos", {0, base, largura, base}));
}

ReportBand detalheColunas(const ColunasAnexo& colunas, const ReportFont& fonte, qreal altura) {
    ReportBand d;
    d.height = altura;
    for (const ColunaAnexo& c : colunas) {
        ReportElement e = ReportElement::field(c.nome, {c.x, 0.5, c.largura, altura - 1}, c.campo, c.mascara)
                              .align(alinhamento(c))
                              .withFont(fonte);
        if (c.valor()) e.nullAsZero();
        d.add(std::move(e));
    }
    return d;
}

ReportBand totaisColunas(const ColunasAnexo& colunas, const QString& prefixo, const QString& rotulo,
                         const ReportFont& fonte, qreal largura) {
    ReportBand band;
    band.height = 6;
    band.add(ReportElement::lineElement(prefixo + "_linha", {0, 0.5, largura, 0.5}));
    const auto primeira = std::find_if(colunas.begin(), colunas.end(), [](const ColunaAnexo& c) { return c.soma; });
    const qreal inicioRotulo = primeira == colunas.end() ? 0 : primeira->x;
    band.add(ReportElement::label(prefixo + "_rotulo", {0, 1.5, std::max<qreal>(inicioRotulo - 2, 20), 4}, rotulo)
                 .align(Qt::AlignRight)
                 .withFont(fonte));
    for (const ColunaAnexo& c : colunas)
        if (c.soma)
            band.add(ReportElement::sum(prefixo + "_" + c.campo, {c.x, 1.5, c.largura, 4}, c.campo, c.mascara)
                         .align(Qt::AlignRight)
                         .withFont(fonte)
                         .nullAsZero());
    return band;
}

}  // namespace vrx
