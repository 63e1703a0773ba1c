#pragma once

#include <QString>

namespace vrx {

// The engine pastes the caller's table alias into the conditions it hands
// back; anything but a plain SQL identifier raises PCASPError, so no text
// of the caller's can change what the condition does.
void VerificaAlias(const QString& Alias);

}  // namespace vrx
