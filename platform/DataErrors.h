#pragma once

#include <QString>

#include "platform/Error.h"

namespace vrx {

// Errors of the data-access layer (datasets and their fields), worded as
// the dataset layer words them: "qrX: Field 'NOME' not found", "Field
// 'NOME' must have a value", "Dataset not in edit or insert mode",
// "Cannot perform this operation on a closed dataset", "Key violation".
// The global exception handler matches these texts.
class DataSetError : public Error {
public:
    using Error::Error;
};

// A text that does not convert to the number or date a field needs:
// "'12a' is not a valid integer value", "'31/02/2017' is not a valid date".
class ConvertError : public Error {
public:
    using Error::Error;
};

}  // namespace vrx
