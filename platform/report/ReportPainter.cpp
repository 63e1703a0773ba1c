/*
 * Draws laid-out pages with a QPainter, the same way for images, printers and PDF. paintPage sets
 * a scale from layout dots to device units, and PagePainter converts each item's millimetres to
 * those dots and draws it. Items are drawn in list order, so a filled box covers what came before
 * it and lies under what follows. The other entry points prepare a device and then go through
 * paintPage.
 */
#include "platform/report/ReportPainter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "platform/report/ReportFonts.h"

namespace vrx {

namespace {

// Items are painted in the dots text was laid out in, the device's scale
// set once a page, so that every device shows the lines as wide as the
// layout measured them.
class PagePainter {
public:
    explicit PagePainter(QPainter& painter) : painter_(painter), dots_(ReportFonts::dotsPerMm()) {}

    void text(const ReportItem& item) {
        // hasFont_ is needed because font_ starts as a valid font: a first item in plain 8 point
        // would match it, and the painter would keep its own font.
        if (!hasFont_ || !sameFont(item.font)) {
            painter_.setFont(ReportFonts::font(item.font));
            font_ = item.font;
            hasFont_ = true;
        }
        painter_.setPen(Qt::black);
        const QFontMetricsF& fm = ReportFonts::metrics(item.font);
        const qreal lineHeight = item.lineHeight * dots_;
        // drawText takes the baseline, not the top. The font's height is centred in the line: a
        // line of 20 dots with height 16 and ascent 12 has its baseline at 14.
        const qreal baseline = (lineHeight - fm.height()) / 2 + fm.ascent();
        for (int i = 0; i < item.lines.size(); ++i) {
            const QString& line = item.lines[i];
            const qreal top = (item.rect.top() + i * item.lineHeight) * dots_;
            painter_.drawText(QPointF(left(item, line), top + baseline), line);
        }
    }

    void line(const ReportItem& item) {
        painter_.setPen(pen(item));
        painter_.drawLine(item.line.p1() * dots_, item.line.p2() * dots_);
    }

    void box(const ReportItem& item) {
        // A QPen of width 0 draws a one-pixel outline, so a box without a border needs NoPen.
        painter_.setPen(item.penWidth > 0 ? pen(item) : QPen(Qt::NoPen));
        painter_.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter_.drawRect(QRectF(item.rect.topLeft() * dots_, item.rect.bottomRight() * dots_));
    }

private:
    bool sameFont(const ReportFont& f) const {
        return f.size == font_.size && f.bold == font_.bold && f.italic == font_.italic &&
               f.underline == font_.underline;
    }

    // Where the line starts: trailing blanks take no room when aligning.
    qreal left(const ReportItem& item, const QString& line) const {
        const qreal x = item.rect.left() * dots_;
        if (!(item.alignment & (Qt::AlignRight | Qt::AlignHCenter))) return x;
        qsizetype inked = line.size();
        while (inked > 0 && line.at(inked - 1).isSpace()) --inked;
        // In a 30 mm rectangle, 12 mm of text leaves 18: right alignment moves it by 18, centring
        // by 9. Page numbers are measured here with their final digits.
        const qreal room = (item.rect.width() - ReportFonts::width(item.font, line.left(inked))) * dots_;
        return x + (item.alignment & Qt::AlignRight ? room : room / 2);
    }

    QPen pen(const ReportItem& item) const { return QPen(Qt::black, item.penWidth * dots_); }

    QPainter& painter_;
    const qreal dots_;
    ReportFont font_;
    bool hasFont_ = false;
};

}  // namespace

void ReportPainter::paintPage(QPainter& painter, const ReportPage& page) {
    const qreal dots = ReportFonts::dotsPerMm();
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // At 300 dpi a millimetre is 300 / 25.4 = 11.81 device units. Dividing by dots cancels the
    // factor PagePainter applies, so 10 mm comes out as 118.1 units.
    painter.scale(device->logicalDpiX() / 25.4 / dots, device->logicalDpiY() / 25.4 / dots);
    PagePainter paint(painter);
    for (const ReportItem& item : page.items) {
        switch (item.kind) {
        case ReportItem::Kind::Text:
            paint.text(item);
            break;
        case ReportItem::Kind::Line:
            paint.line(item);
            break;
        case ReportItem::Kind::Box:
            paint.box(item);
            break;
        }
    }
    painter.restore();
}

void ReportPainter::paintDocument(const ReportDocument& document, QPagedPaintDevice& device) {
    // Must come before the painter begins, or the first page would not have this layout.
    device.setPageLayout(document.page.pageLayout());
    QPainter painter(&device);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) device.newPage();
        paintPage(painter, document.pages[i]);
    }
}

void ReportPainter::print(const ReportDocument& document, QPrinter& printer) {
    // Item positions already include the margins; an origin at the printable area would shift them
    // a second time.
    printer.setFullPage(true);
    paintDocument(document, printer);
}

QImage ReportPainter::pageImage(const ReportDocument& document, int page, qreal dpi) {
    const QSizeF size = document.page.size() * dpi / 25.4;
    QImage image(size.toSize(), QImage::Format_RGB32);
    // paintPage takes its scale from the image's logical dpi, so this must be set before painting.
    // A4 at 96 dpi gives 794 x 1123 pixels and 3780 dots per metre, which reads back as 96.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, document.pages.at(page));
    return image;
}

}  // namespace vrx
