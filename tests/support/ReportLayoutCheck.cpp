#include "tests/support/ReportLayoutCheck.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>
#include <map>

#include "platform/report/ReportFonts.h"

namespace vrx::test {

namespace {

// Touching is not overlapping; rounding is not crossing.
constexpr qreal kTolerance = 0.01;
// Less room than this between two texts of a line reads as one text;
// a label ending in a colon reads with what follows it, a blank apart.
constexpr qreal kGap = 2.0;
constexpr qreal kGapAfterLabel = 0.5;

bool overlaps(const QRectF& a, const QRectF& b) {
    const QRectF common = a.intersected(b);
    return common.width() > kTolerance && common.height() > kTolerance;
}

// The area a stroke's pen covers.
QRectF strokeOf(const QLineF& line, qreal penWidth) {
    const qreal half = penWidth / 2;
    return QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
}

// The strokes of an item that could strike a text; none for a text, and
// none for a box without a border (a shade behind the text).
std::vector<QRectF> strokesOf(const ReportItem& item) {
    if (item.kind == ReportItem::Kind::Line) return {strokeOf(item.line, item.penWidth)};
    if (item.kind != ReportItem::Kind::Box || item.penWidth <= 0) return {};
    const QRectF& r = item.rect;
    return {strokeOf({r.topLeft(), r.topRight()}, item.penWidth),
            strokeOf({r.topRight(), r.bottomRight()}, item.penWidth),
            strokeOf({r.bottomLeft(), r.bottomRight()}, item.penWidth),
            strokeOf({r.topLeft(), r.bottomLeft()}, item.penWidth)};
}

// What the item covers on the page, strokes measured along their path.
std::vector<QRectF> extentOf(const ReportItem& item) {
    switch (item.kind) {
    case ReportItem::Kind::Text:
        return inkOf(item);
    case ReportItem::Kind::Line:
        return {QRectF(item.line.p1(), item.line.p2()).normalized()};
    case ReportItem::Kind::Box:
        return {item.rect};
    }
    return {};
}

// Lines have no area: QRectF::contains would never hold for them.
bool within(const QRectF& outer, const QRectF& r) {
    return outer.left() <= r.left() && r.right() <= outer.right() && outer.top() <= r.top() &&
           r.bottom() <= outer.bottom();
}

bool anyOverlap(const std::vector<QRectF>& a, const std::vector<QRectF>& b) {
    for (const QRectF& x : a)
        for (const QRectF& y : b)
            if (overlaps(x, y)) return true;
    return false;
}

QString describe(int page, const ReportItem& a, const QString& fault, const ReportItem& b) {
    return QString("página %1: \"%2\" (%3) %4 \"%5\" (%6)")
        .arg(page + 1)
        .arg(a.name, a.text().left(30), fault, b.name, b.text().left(30));
}

// A text that introduces the one after it: "SOLUÇÃO:", "CPF:".
bool isLabel(const ReportItem& item) { return item.text().trimmed().endsWith(':'); }

// Two inks on one line with too little room between them, the room after
// a label being a blank's.
bool touches(const QRectF& a, const QRectF& b, bool labelA, bool labelB) {
    const bool sameLine = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > kTolerance;
    const bool aFirst = a.left() < b.left();
    const qreal gap = aFirst ? b.left() - a.right() : a.left() - b.right();
    return sameLine && gap < ((aFirst ? labelA : labelB) ? kGapAfterLabel : kGap);
}

bool anyTouch(const ReportItem& a, const ReportItem& b) {
    for (const QRectF& x : inkOf(a))
        for (const QRectF& y : inkOf(b))
            if (touches(x, y, isLabel(a), isLabel(b))) return true;
    return false;
}

void checkPair(int page, const ReportItem& a, const ReportItem& b, QStringList& faults) {
    if (a.kind != ReportItem::Kind::Text) return;
    const std::vector<QRectF> ink = inkOf(a);
    if (b.kind == ReportItem::Kind::Text) {
        const std::vector<QRectF> other = inkOf(b);
        if (anyOverlap(ink, other))
            faults << describe(page, a, "sobrepõe", b);
        else if (anyTouch(a, b))
            faults << describe(page, a, "encosta em", b);
    } else if (anyOverlap(ink, strokesOf(b))) {
        faults << describe(page, a, "é riscado por", b);
    }
}

int trailingBlanks(const QString& line) {
    int n = 0;
    while (n < line.size() && line[line.size() - 1 - n].isSpace()) ++n;
    return n;
}

// From the left of a text's ink to its right, over all its lines.
std::pair<qreal, qreal> spanOf(const ReportItem& item) {
    qreal left = std::numeric_limits<qreal>::max(), right = std::numeric_limits<qreal>::lowest();
    for (const QRectF& r : inkOf(item)) {
        left = std::min(left, r.left());
        right = std::max(right, r.right());
    }
    return {left, right};
}

// The column a heading names: "titulo_X", "titulo2_X"... head column X.
QString columnOf(const QString& name) {
    static const QRegularExpression heading("^titulo\\d*_(.+)$");
    const QRegularExpressionMatch m = heading.match(name);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Every value of a column stands under the ink of its heading on its page.
void checkColumns(const ReportDocument& document, QStringList& faults) {
    QSet<QString> headed;
    for (const ReportPage& page : document.pages)
        for (const ReportItem& item : page.items)
            if (!columnOf(item.name).isEmpty()) headed << columnOf(item.name);
    for (int p = 0; p < document.pageCount(); ++p) {
        std::map<QString, std::vector<const ReportItem*>> headings;
        for (const ReportItem& item : document.pages[p].items)
            if (!columnOf(item.name).isEmpty() && !item.text().trimmed().isEmpty())
                headings[columnOf(item.name)].push_back(&item);
        for (const ReportItem& value : document.pages[p].items) {
            if (!headed.contains(value.name) || value.text().trimmed().isEmpty()) continue;
            const auto [left, right] = spanOf(value);
            bool under = false;
            for (const ReportItem* h : headings[value.name]) {
                const auto [hLeft, hRight] = spanOf(*h);
                under = under || (h->rect.top() < value.rect.top() && hLeft < right && left < hRight);
            }
            if (!under)
                faults << QString("página %1: \"%2\" (%3) não está sob o título da coluna")
                              .arg(p + 1)
                              .arg(value.name, value.text().left(30));
        }
    }
}

}  // namespace

std::vector<QRectF> inkOf(const ReportItem& item) {
    std::vector<QRectF> ink;
    for (int i = 0; i < item.lines.size(); ++i) {
        // Blanks at the end of a line leave no ink.
        const QString inked = item.lines[i].left(item.lines[i].size() - trailingBlanks(item.lines[i]));
        if (inked.isEmpty()) continue;
        const qreal width = ReportFonts::width(item.font, inked);
        qreal left = item.rect.left();
        if (item.alignment & Qt::AlignRight) left = item.rect.right() - width;
        if (item.alignment & Qt::AlignHCenter) left = item.rect.center().x() - width / 2;
        ink.emplace_back(left, item.rect.top() + i * item.lineHeight, width, item.lineHeight);
    }
    return ink;
}

QStringList layoutFaults(const ReportDocument& document) {
    const QMarginsF& m = document.page.margins;
    const QSizeF size = document.page.size();
    const QRectF printable =
        QRectF(m.left(), m.top(), size.width() - m.left() - m.right(), size.height() - m.top() - m.bottom())
            .adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        const std::vector<ReportItem>& items = document.pages[p].items;
        for (size_t i = 0; i < items.size(); ++i) {
            for (const QRectF& r : extentOf(items[i]))
                if (!within(printable, r))
                    faults << QString("página %1: \"%2\" (%3) passa da margem")
                                  .arg(p + 1)
                                  .arg(items[i].name, items[i].text().left(30));
            for (size_t j = 0; j < items.size(); ++j)
                if (j != i && (j > i || items[j].kind != ReportItem::Kind::Text))
                    checkPair(p, items[i], items[j], faults);
        }
    }
    checkColumns(document, faults);
    return faults;
}

::testing::AssertionResult laysOutCleanly(const ReportDocument& document) {
    const QStringList faults = layoutFaults(document);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join('\n').toStdString();
}

}  // namespace vrx::test
