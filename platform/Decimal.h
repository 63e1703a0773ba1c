#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>

namespace vrx {

// An exact decimal number: an integer count of units of 10^-scale.
// NUMERIC and DECIMAL columns travel as this type so that no amount ever
// passes through floating point on its way to or from the database.
class Decimal {
public:
    static constexpr int kMaxScale = 18;

    Decimal() = default;
    Decimal(std::int64_t units, int scale);
    static Decimal fromInt(std::int64_t value) { return Decimal(value, 0); }
    // Accepts "-1234.56", "1234,56" and "+7"; throws std::invalid_argument.
    static Decimal parse(const QString& text);
    static bool tryParse(const QString& text, Decimal* out);
    // An amount as Brazilians write it: "420.000,50", "420000,5", "420.000";
    // '.' only between groups of three digits, the first group not
    // starting with 0; ',' before the decimals.
    static bool tryParseBrazilian(const QString& text, Decimal* out);
    // Rounds half away from zero to `scale` places.
    static Decimal fromDouble(double value, int scale);

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }

    // Same value with another scale; rounds half away from zero when the
    // scale shrinks. Throws std::overflow_error when it no longer fits.
    Decimal rescaled(int scale) const;
    double toDouble() const;
    // Plain form with '.' as separator and exactly scale() decimals.
    QString toString() const;

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal abs() const { return units_ < 0 ? -*this : *this; }

    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};

}  // namespace vrx

// Plain data: a QVariant holds it in place instead of on the heap, which
// counts when a read fills a NUMERIC value for every row.
Q_DECLARE_TYPEINFO(vrx::Decimal, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(vrx::Decimal)
