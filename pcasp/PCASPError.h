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

}  // namespace vrx
