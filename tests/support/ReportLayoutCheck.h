#pragma once

#include <QRectF>
#include <QStringList>
#include <vector>

#include "platform/report/ReportDocument.h"

namespace vrx::test {

// Where the lines of a text item put ink: one rectangle per non-empty
// line, as wide as the line measures and placed by its alignment, in mm
// from the paper's corner.
std::vector<QRectF> inkOf(const ReportItem& item);

// What is wrong with where things stand on the pages, one description per
// fault, empty when nothing is: texts overlapping texts, texts struck by
// a line or crossed by a box's border, and anything crossing the margins.
// Lines meeting lines and boxes are rulings and frames, not faults.
QStringList layoutFaults(const ReportDocument& document);

}  // namespace vrx::test
