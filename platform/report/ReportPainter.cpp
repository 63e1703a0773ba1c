#include "platform/report/ReportPainter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "platform/report/ReportFonts.h"

namespace vrx {

namespace {

class MillimetreScale {
public:
    explicit MillimetreScale(const QPaintDevice* device)
        : x_(device->logicalDpiX() / 25.4), y_(device->logicalDpiY() / 25.4) {}
    QPointF operator()(QPointF p) const { return {p.x() * x_, p.y() * y_}; }
    QRectF operator()(const QRectF& r) const { return {(*this)(r.topLeft()), (*this)(r.bottomRight())}; }
    qreal length(qreal mm) const { return mm * x_; }
    qreal x() const { return x_; }
    qreal y() const { return y_; }

private:
    qreal x_;
    qreal y_;
};

// Text is painted in the dots it was laid out in, so that every device
// shows the lines as wide as the layout measured them.
void paintText(QPainter& painter, const ReportItem& item, const MillimetreScale& mm) {
    const qreal dots = ReportFonts::dotsPerMm();
    painter.save();
    painter.scale(mm.x() / dots, mm.y() / dots);
    painter.setFont(ReportFonts::font(item.font));
    painter.setPen(Qt::black);
    for (int i = 0; i < item.lines.size(); ++i) {
        const QRectF line(item.rect.left() * dots, (item.rect.top() + i * item.lineHeight) * dots,
                          item.rect.width() * dots, item.lineHeight * dots);
        painter.drawText(line, int(item.alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                         item.lines[i]);
    }
    painter.restore();
}

}  // namespace

void ReportPainter::paintPage(QPainter& painter, const ReportPage& page) {
    const MillimetreScale mm(painter.device());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ReportItem& item : page.items) {
        const QPen pen(Qt::black, mm.length(item.penWidth));
        switch (item.kind) {
        case ReportItem::Kind::Text:
            paintText(painter, item, mm);
            break;
        case ReportItem::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(mm(item.line.p1()), mm(item.line.p2()));
            break;
        case ReportItem::Kind::Box:
            painter.setPen(item.penWidth > 0 ? pen : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(mm(item.rect));
            break;
        }
    }
    painter.restore();
}

void ReportPainter::paintDocument(const ReportDocument& document, QPagedPaintDevice& device) {
    device.setPageLayout(document.page.pageLayout());
    QPainter painter(&device);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) device.newPage();
        paintPage(painter, document.pages[i]);
    }
}

void ReportPainter::print(const ReportDocument& document, QPrinter& printer) {
    printer.setFullPage(true);
    paintDocument(document, printer);
}

QImage ReportPainter::pageImage(const ReportDocument& document, int page, qreal dpi) {
    const QSizeF size = document.page.size() * dpi / 25.4;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, document.pages.at(page));
    return image;
}

}  // namespace vrx
