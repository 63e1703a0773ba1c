#pragma once

#include <gtest/gtest.h>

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
// fault, empty when nothing is: texts overlapping or touching texts of
// their line, texts struck by a line or crossed by a box's border,
// anything crossing the margins, and values of a column not under its
// heading on their page. A heading named "titulo_X" (or "titulo2_X" for
// its second line, ...) heads the column whose values are named X.
// Lines meeting lines and boxes are rulings and frames, not faults.
QStringList layoutFaults(const ReportDocument& document);

// For EXPECT_TRUE: no fault, or every fault in the failure's message.
::testing::AssertionResult laysOutCleanly(const ReportDocument& document);

}  // namespace vrx::test
