#pragma once

#include <QString>

namespace vrx {

// The condition, over the caller's table alias, that selects the free
// (non-earmarked) resources of state Estado; empty for a state without
// such a rule. An alias that is no identifier raises PCASPError.
QString FiltroRecursoLivre(const QString& Estado, const QString& Alias);

}  // namespace vrx
