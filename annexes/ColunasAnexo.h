#pragma once

#include <span>

#include "platform/report/ReportLayout.h"

namespace vrx {

// One column of an annex's table: its heading (one or two lines), the
// field it prints, its mask and whether the totals sum it.
struct ColunaAnexo {
    const char* nome;
    qreal x, largura;
    const char* titulo1;
    const char* titulo2;
    const char* campo;  // nullptr: a heading without a detail field
    const char* mascara = "";
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool soma = false;
};

inline constexpr const char* kMascaraValor = "#,0.00;-#,0.00";

// The headings of the columns from `topo` down, eight millimetres high,
// with a rule under them across `largura`.
void TitulosColunas(ReportBand& band, std::span<const ColunaAnexo> colunas, qreal topo, qreal largura);
inline constexpr qreal kAlturaTitulos = 10;

// The letter sheet lying down.
ReportPageSetup PapelCartaDeitado();

// One line per row; texts wrap, numbers keep their column.
ReportBand DetalheColunas(std::span<const ColunaAnexo> colunas);

// The caption at the left of the first summed column and the sums of the
// summed columns, named "total" + prefixo + the column's name.
ReportBand TotaisColunas(std::span<const ColunaAnexo> colunas, const char* rotulo, const QString& prefixo = {});

// `baixo` under `cima`, as one band.
ReportBand Empilha(ReportBand cima, const ReportBand& baixo);

}  // namespace vrx
