#pragma once

#include <QString>

#include "platform/Error.h"

namespace vrx {

// A failure of the chart-of-accounts engine itself (as opposed to a database
// error that one of its queries raised), worded for the user.
class PCASPError : public Error {
public:
    using Error::Error;
};

// Raised by the operations this build of the engine does not carry yet, so
// that a caller learns it plainly instead of receiving an empty answer.
[[noreturn]] void OperacaoPCASPNaoDisponivel(const QString& Operacao);

}  // namespace vrx
