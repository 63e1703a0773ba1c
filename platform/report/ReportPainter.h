#pragma once

#include <QImage>

#include "platform/report/ReportDocument.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace vrx {

// The second pass: paints laid-out pages, unchanged, on whatever device
// the painter is on (screen image, printer, PDF), at that device's
// resolution.
class ReportPainter {
public:
    static void paintPage(QPainter& painter, const ReportPage& page);
    // Every page, each on a page of the device; items are placed from the
    // paper's corner, so the device must print the full page.
    static void paintDocument(const ReportDocument& document, QPagedPaintDevice& device);
    static void print(const ReportDocument& document, QPrinter& printer);
    static QImage pageImage(const ReportDocument& document, int page, qreal dpi);
};

}  // namespace vrx
