#pragma once

#include <QVariantMap>
#include <optional>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPdf.h"

class QPrinter;
class QWidget;

namespace vrx {

// A report ready to print: its layout, its parameter values and, once
// read, its laid-out pages. Every output (preview, printer, PDF) paints
// the same pages, so a PDF written after a preview is the document the
// user saw.
class Report {
public:
    Report() = default;
    explicit Report(ReportDefinition definition) : definition_(std::move(definition)) {}

    // For changes: the pages are laid out again on next use.
    ReportDefinition& definition();
    const ReportDefinition& definition() const { return definition_; }
    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const { return parameters_.value(name); }

    // Lays the report out on first use; later calls return the same pages.
    const ReportDocument& document();
    // The rows changed: read them again on next use.
    void invalidate() { document_.reset(); }

    // The modal preview, with page navigation, zoom and printing.
    void preview(QWidget* parent = nullptr);
    void print(QPrinter& printer);
    void writePdf(const QString& path, const PdfInfo& info);

private:
    ReportDefinition definition_;
    QVariantMap parameters_;
    std::optional<ReportDocument> document_;
};

}  // namespace vrx
