#pragma once

#include <QString>

namespace vrx {

// A revenue classification ("CODRE"), dotted as the accounting system
// writes it.
class TCodre {
public:
    explicit TCodre(const QString& Value) : Codre(Value) {}

    // The undotted key of state Uf in year Exerc, cut to the length that
    // state gives revenue codes that year. A year that is no number raises
    // ConvertError; a code outside the federative units PCASPError.
    QString ToString(const QString& Uf, const QString& Exerc) const;

    QString Codre;
};

}  // namespace vrx
