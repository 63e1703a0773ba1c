#pragma once

#include <QString>
#include <stdexcept>

namespace vrx {

// The base of the module's own error kinds: a Portuguese (or engine) text
// kept as UTF-8 in what() and handed back as a QString. A kind of error is
// a subclass that only names itself, so that handlers can tell it apart.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace vrx
