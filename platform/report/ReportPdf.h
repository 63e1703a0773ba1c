#pragma once

#include <QString>

#include "platform/report/ReportDocument.h"

namespace vrx {

// The document information a PDF carries.
struct PdfInfo {
    QString title;
    QString author;
};

// Writes the laid-out document as a PDF with the report font embedded.
// The file is replaced only once it is complete; throws
// std::runtime_error with a Portuguese message when it cannot be written.
void writeReportPdf(const ReportDocument& document, const QString& path, const PdfInfo& info);

}  // namespace vrx
