#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayout.h"

namespace vrx {

// An item of a band as printed for one row, from the band's top-left
// corner.
struct BandItem {
    ReportItem item;
    bool pageNumber = false;  // its text waits for the page count
};

// A band as printed for one row. Texts that wrap grow downwards to hold
// their lines, every element lying below such a text moves down as far
// as the text grew, and the band grows with them.
struct ArrangedBand {
    qreal height = 0;  // 0 for a hidden band
    std::vector<BandItem> items;

    // The band's visible elements with their lines, in the band's order.
    using Visible = std::function<bool(const ReportElement&)>;
    using Lines = std::function<QStringList(const ReportElement&)>;
    static ArrangedBand arrange(const ReportBand& band, const Visible& visible, const Lines& lines);

    // Where the band breaks when only `room` of it fits on the page: above
    // the first line of text or the first ruling that would cross the
    // page's bottom; 0 when not even that much fits.
    qreal breakWithin(qreal room) const;
    // Takes off what lies from `cut` down, moved up to the top: a text
    // cut through keeps its lines above the cut, the rest follow.
    ArrangedBand splitAt(qreal cut);
};

}  // namespace vrx
