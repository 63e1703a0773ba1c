#pragma once

#include <QString>

namespace vrx {

// The text of a rich-text (RTF) value without its formatting: paragraphs
// become line breaks, escaped characters their letters, and the font,
// colour and style tables are dropped. Plain text comes back unchanged.
QString TextoSemFormatacao(const QString& texto);

}  // namespace vrx
