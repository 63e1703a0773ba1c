#pragma once

#include <QString>

namespace vrx {

// Writes into the court-tables folder the three parameter tables an export
// run requires (expense sub-elements, funding sources, application codes)
// and the revenue codes the revenue and deduction relations pick from, as
// data packets, with a few invented codes of the demo municipality.
void writeDemoCourtTables(const QString& folder);

}  // namespace vrx
