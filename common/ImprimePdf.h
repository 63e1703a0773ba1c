#pragma once

#include <QString>

#include "platform/report/Report.h"

namespace vrx {

// Prints the report to a PDF file without any dialog: the same pages a
// preview showed. tipoDispositivo must be "PDF"; the PDF's author and
// title are installation settings. Throws std::runtime_error with a
// Portuguese message when the file cannot be written (the old file, if
// any, is then left as it was).
void ImprimePdf(Report& relatorio, const QString& tipoDispositivo, const QString& arquivo);
void ImprimePdf(Report& relatorio, const QString& tipoDispositivo, const QString& arquivo, const PdfInfo& info);

}  // namespace vrx
