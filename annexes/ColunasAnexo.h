#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "platform/report/ReportLayout.h"

namespace vrx {

// The money mask of the annexes.
inline constexpr const char* kMascaraValor = "#,0.00;-#,0.00";

// One column of an annex's grid of lines: where it stands, its heading
// (up to three lines), the field it prints and whether its total is
// printed under it.
struct ColunaAnexo {
    const char* nome;
    qreal x, largura;
    std::vector<const char*> titulos;
    const char* campo;
    const char* mascara = "";
    bool soma = false;

    // An amount: right-aligned, a blank one printed as zero.
    bool valor() const { return std::string_view(mascara) == kMascaraValor; }
};

using ColunasAnexo = std::vector<ColunaAnexo>;

// Heading lines of every column from `topo` on, and a ruling below them.
void adicionaTitulos(ReportBand& band, const ColunasAnexo& colunas, qreal topo, const ReportFont& fonte,
                     qreal largura);
// The height the headings take: 4 mm a line.
qreal alturaTitulos(const ColunasAnexo& colunas);
// One line per row; amounts right-aligned, blank amounts as zero.
ReportBand detalheColunas(const ColunasAnexo& colunas, const ReportFont& fonte, qreal altura);
// The totals of the columns that have one, beside `rotulo` placed in
// front of the first of them; `prefixo` names the band's elements
// ("total_VALOR").
ReportBand totaisColunas(const ColunasAnexo& colunas, const QString& prefixo, const QString& rotulo,
                         const ReportFont& fonte, qreal largura);

}  // namespace vrx
