#pragma once

#include <QString>
#include <span>
#include <vector>

#include "platform/report/ReportLayout.h"

namespace vrx {

inline constexpr const char* kMascaraValor = "#,0.00;-#,0.00";
// The decimals kMascaraValor prints: an amount typed with more would be
// printed other than it is kept.
inline constexpr int kCasasValor = 2;

// One column of an annex's table: where it stands, its heading (one line
// a text, blank lines skipped), the field it prints, its mask and whether
// the totals sum it.
struct ColunaAnexo {
    const char* nome;
    qreal x, largura;
    std::vector<const char*> titulos;
    const char* campo;  // nullptr: a heading without a detail field
    const char* mascara = "";
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool soma = false;

    bool valor() const;
};

inline const ReportFont kFonteColunas{7};
inline const ReportFont kFonteTitulosColunas{7, true};

// The height the headings take: 4 mm a line.
qreal alturaTitulos(std::span<const ColunaAnexo> colunas);

// The headings of the columns from `topo` down, with a rule under them
// across `largura`; the band grows to hold them.
void TitulosColunas(ReportBand& band, std::span<const ColunaAnexo> colunas, qreal topo, qreal largura,
                    const ReportFont& fonte = kFonteTitulosColunas);

// The letter sheet lying down.
ReportPageSetup PapelCartaDeitado();

// One line per row; texts wrap, numbers keep their column. With
// `valorNuloZero` a blank amount prints as zero, else as a blank.
ReportBand DetalheColunas(std::span<const ColunaAnexo> colunas, const ReportFont& fonte = kFonteColunas,
                          qreal altura = 4.5, bool valorNuloZero = false);

// The caption at the left of the first summed column and the sums of the
// summed columns, named `prefixo` + the column's field.
ReportBand TotaisColunas(std::span<const ColunaAnexo> colunas, const QString& rotulo, const QString& prefixo = "total",
                         const ReportFont& fonte = kFonteTitulosColunas);

// `baixo` under `cima`, as one band.
ReportBand Empilha(ReportBand cima, const ReportBand& baixo);

}  // namespace vrx
