#pragma once

#include <QByteArray>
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

// The PDF with its document information set to info, appended as an
// incremental update (the PDF writer has no author of its own).
QByteArray withPdfInfo(const QByteArray& pdf, const PdfInfo& info);

}  // namespace vrx
