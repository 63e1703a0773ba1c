/*
 * Lays the pages out on demand and hands the same cached document to preview, printer and PDF;
 * changing a parameter or asking for the writable definition drops it.
 */
#include "platform/report/Report.h"

#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreviewDialog.h"

namespace vrx {

// The pages are dropped now, not when the reference is written to, so fetch it anew for later
// changes.
ReportDefinition& Report::definition() {
    invalidate();
    return definition_;
}

void Report::setParameter(const QString& name, const QVariant& value) {
    invalidate();
    parameters_[name] = value;
}

const ReportDocument& Report::document() {
    if (!document_) document_ = layoutReport(definition_, parameters_);
    return *document_;
}

void Report::preview(QWidget* parent) {
    ReportPreviewDialog dialog(document(), parent);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

void Report::print(QPrinter& printer) { ReportPainter::print(document(), printer); }

void Report::writePdf(const QString& path, const PdfInfo& info) { writeReportPdf(document(), path, info); }

}  // namespace vrx
