#pragma once

#include <QString>
#include <stdexcept>

namespace vrx {

// Errors of the data-access layer (datasets and their fields), worded as
// the dataset layer words them: "qrX: Field 'NOME' not found", "Field
// 'NOME' must have a value", "Dataset not in edit or insert mode",
// "Cannot perform this operation on a closed dataset", "Key violation".
// The global exception handler matches these texts.
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A text that does not convert to the number or date a field needs:
// "'12a' is not a valid integer value", "'31/02/2017' is not a valid date".
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace vrx
