#pragma once

#include <exception>

namespace vrx {

// Stops the operation in progress without a message of its own: whoever
// throws it has already told the user why. The exception handler passes
// over it in silence.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operação abortada"; }
};

}  // namespace vrx
