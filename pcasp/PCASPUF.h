#pragma once

#include <QString>

namespace vrx {

// Position of a state code in the engine's list of federative units
// (alphabetical), without regard to case; -1 for a code not in it. The
// per-state tables of the engine are indexed by this position.
int IndiceUF(const QString& Uf);

}  // namespace vrx
