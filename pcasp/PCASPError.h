#pragma once

#include <QString>
#include <stdexcept>

namespace vrx {

// A failure of the chart-of-accounts engine itself (as opposed to a database
// error that one of its queries raised), worded for the user.
class PCASPError : public std::runtime_error {
public:
    explicit PCASPError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Raised by the operations this build of the engine does not carry yet, so
// that a caller learns it plainly instead of receiving an empty answer.
[[noreturn]] void OperacaoPCASPNaoDisponivel(const QString& Operacao);

}  // namespace vrx
