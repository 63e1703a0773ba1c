/*
 * Lays out a report band for one row and cuts it where a page ends. arrange turns the visible
 * elements into items, moving them down by what the wrapped texts above them grew. When the result
 * does not fit, breakWithin finds a cut that spares lines of text and rulings, and splitAt divides
 * the items there, leaving the upper part in place and returning the rest. Both work on positions
 * measured from the band's top.
 */
#include "platform/report/ArrangedBand.h"

#include <algorithm>
#include <cmath>

#include "platform/report/ReportFonts.h"

namespace vrx {

namespace {

// Lengths come from sums of font metrics: closer than this is the same.
constexpr qreal kEpsilon = 1e-6;

bool isText(const ReportElement& e) {
    return e.kind != ReportElement::Kind::Line && e.kind != ReportElement::Kind::Box;
}

// Vertical alignment is settled here, and the rectangle then shrinks or grows to the lines
// themselves. Two lines of 15 in a height of 40 leave room for 10: centred they move down 5, at
// the bottom 10. A block taller than its element starts at the element's top and runs past its
// bottom.
BandItem itemFor(const ReportElement& e, const QStringList& lines, qreal shift) {
    BandItem out;
    ReportItem& it = out.item;
    it.name = e.name;
    it.rect = e.rect.translated(0, shift);
    it.penWidth = e.penWidth;
    it.fill = e.fill;
    if (e.kind == ReportElement::Kind::Line) {
        it.kind = ReportItem::Kind::Line;
        it.line = e.line.translated(0, shift);
        return out;
    }
    if (e.kind == ReportElement::Kind::Box) {
        it.kind = ReportItem::Kind::Box;
        return out;
    }
    it.lines = lines;
    it.font = e.font;
    it.alignment = e.alignment & Qt::AlignHorizontal_Mask;
    it.lineHeight = ReportFonts::lineHeight(e.font);
    const qreal block = it.lines.size() * it.lineHeight;
    const qreal room = e.rect.height() - block;
    if (room > 0 && (e.alignment & Qt::AlignVCenter)) it.rect.translate(0, room / 2);
    if (room > 0 && (e.alignment & Qt::AlignBottom)) it.rect.translate(0, room);
    it.rect.setHeight(block);
    out.pageNumber = e.kind == ReportElement::Kind::PageNumber;
    return out;
}

// How far an element pushes what lies below its design bottom.
struct Push {
    qreal from;
    qreal by;
};

qreal topOf(const ReportItem& it) {
    return it.kind == ReportItem::Kind::Line ? std::min(it.line.y1(), it.line.y2()) : it.rect.top();
}
qreal bottomOf(const ReportItem& it) {
    return it.kind == ReportItem::Kind::Line ? std::max(it.line.y1(), it.line.y2()) : it.rect.bottom();
}

void moveUp(ReportItem& it, qreal by) {
    it.rect.translate(0, -by);
    it.line.translate(0, -by);
}

}  // namespace

ArrangedBand ArrangedBand::arrange(const ReportBand& band, const Visible& visible, const Lines& lines) {
    std::vector<const ReportElement*> shown;
    for (const ReportElement& e : band.elements)
        if (visible(e)) shown.push_back(&e);
    // Top to bottom, so that whatever pushes an element is placed first.
    std::vector<size_t> order(shown.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indexes, not elements, so that the items can still be stored in the band's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return shown[a]->rect.top() < shown[b]->rect.top(); });

    ArrangedBand out;
    out.items.resize(shown.size());
    std::vector<Push> pushes;
    qreal grownBottom = band.height;
    for (const size_t i : order) {
        const ReportElement& e = *shown[i];
        qreal shift = 0;
        // The largest push counts, not the sum, because a push already includes the shift of the
        // text that made it. If a text ending at 10 grows by 5 and one from 10 to 20 grows by 3,
        // what starts at 20 moves down 8.
        for (const Push& p : pushes)
            if (p.from <= e.rect.top() + kEpsilon) shift = std::max(shift, p.by);
        out.items[i] = itemFor(e, isText(e) ? lines(e) : QStringList{}, shift);
        if (!e.wordWrap || !isText(e)) continue;
        const qreal grown = out.items[i].item.rect.height() - e.rect.height();
        if (grown > 0) pushes.push_back({e.rect.bottom(), shift + grown});
        grownBottom = std::max(grownBottom, out.items[i].item.rect.bottom());
    }
    qreal push = 0;
    for (const Push& p : pushes) push = std::max(push, p.by);
    // Adding the push to the design height keeps the space below the last element; grownBottom
    // covers a wrapped text that reaches further still.
    out.height = std::max(band.height + push, grownBottom);
    return out;
}

qreal ArrangedBand::breakWithin(qreal room) const {
    qreal cut = room;
    for (const BandItem& b : items) {
        const ReportItem& it = b.item;
        const qreal top = topOf(it);
        if (bottomOf(it) <= room + kEpsilon || top >= room) continue;
        if (it.kind != ReportItem::Kind::Text) {
            cut = std::min(cut, top);
            continue;
        }
        // With room 50, a text at 20 and lines of 12, two lines fit and the cut falls at 44. The
        // epsilon keeps a line that fits exactly from being lost to rounding.
        const qreal fitting = std::floor((room - top) / it.lineHeight + kEpsilon);
        cut = std::min(cut, top + std::max<qreal>(0, fitting) * it.lineHeight);
    }
    return std::max<qreal>(0, cut);
}

ArrangedBand ArrangedBand::splitAt(qreal cut) {
    ArrangedBand below;
    below.height = std::max<qreal>(0, height - cut);
    std::vector<BandItem> above;
    for (BandItem& b : items) {
        ReportItem& it = b.item;
        const qreal top = topOf(it);
        if (top >= cut - kEpsilon) {
            moveUp(it, cut);
            below.items.push_back(std::move(b));
            continue;
        }
        // Rounds up, so a line the cut runs through stays above. With a cut from breakWithin such
        // a line still ends within the room, since another item forced the cut higher. A line or
        // box that starts above the cut stays there whole.
        const int kept =
            it.kind == ReportItem::Kind::Text ? static_cast<int>(std::ceil((cut - top) / it.lineHeight - kEpsilon)) : 0;
        if (it.kind == ReportItem::Kind::Text && kept < it.lines.size()) {
            BandItem rest = b;
            rest.item.lines = it.lines.mid(kept);
            // setTop leaves the bottom edge alone, so the height shrinks to the remaining lines:
            // five lines of 12 from 20 to 80, with two kept, leave 44 to 80.
            rest.item.rect.setTop(top + kept * it.lineHeight);
            moveUp(rest.item, cut);
            below.items.push_back(std::move(rest));
            it.lines = it.lines.mid(0, kept);
            it.rect.setHeight(kept * it.lineHeight);
        }
        above.push_back(std::move(b));
    }
    items = std::move(above);
    height = cut;
    return below;
}

}  // namespace vrx
