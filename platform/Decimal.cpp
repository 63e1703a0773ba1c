/*
 * Does exact decimal arithmetic on a 64-bit count of units and a scale from 0 to 18. Text and
 * doubles are turned into that pair, and addition and comparison first bring both operands to the
 * larger scale through rescaled(), which loses no digits. A result that does not fit is never
 * wrapped: the arithmetic throws std::overflow_error, and the tryParse functions return false.
 * Only comparison catches that error and falls back to doubles.
 */
#include "platform/Decimal.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace vrx {

namespace {

// The entry at n is 10^n, for 0 to kMaxScale. 10^18 is the last power of ten that fits in 64
// signed bits, which is what bounds the scale.
constexpr std::int64_t kPow10[] = {1LL,
                                   10LL,
                                   100LL,
                                   1000LL,
                                   10000LL,
                                   100000LL,
                                   1000000LL,
                                   10000000LL,
                                   100000000LL,
                                   1000000000LL,
                                   10000000000LL,
                                   100000000000LL,
                                   1000000000000LL,
                                   10000000000000LL,
                                   100000000000000LL,
                                   1000000000000000LL,
                                   10000000000000000LL,
                                   100000000000000000LL,
                                   1000000000000000000LL};

// Signed overflow is undefined in C++, so the built-in reports it before the result is used.
std::int64_t checkedMul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("valor decimal fora da faixa");
    return r;
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("valor decimal fora da faixa");
    return r;
}

}  // namespace

Decimal::Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {
    if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("escala decimal inválida");
}

// Digits gather into one integer while the scale counts those after the separator: "-1234,56"
// gives units -123456 and scale 2. On failure *out is left untouched.
bool Decimal::tryParse(const QString& text, Decimal* out) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    std::int64_t units = 0;
    int scale = 0;
    bool seenSeparator = false;
    bool seenDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '.' || c == ',') {
            if (seenSeparator) return false;
            seenSeparator = true;
            continue;
        }
        // isDigit() also accepts the digits of other scripts, whose codes lie above '9' and would
        // break the subtraction below.
        if (!c.isDigit() || c.unicode() > '9') return false;
        // Negative numbers gather downwards: the smallest value has no
        // positive counterpart.
        const int digit = negative ? '0' - c.unicode() : c.unicode() - '0';
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, digit, &units)) return false;
        seenDigit = true;
        // A 19th decimal is refused rather than rounded away, even when it is a zero.
        if (seenSeparator && ++scale > kMaxScale) return false;
    }
    if (!seenDigit) return false;
    *out = Decimal(units, scale);
    return true;
}

bool Decimal::tryParseBrazilian(const QString& text, Decimal* out) {
    static const QRegularExpression kBrazilianForm(R"(^[+-]?([1-9][0-9]{0,2}(\.[0-9]{3})+|[0-9]*)(,[0-9]*)?$)");
    const QString t = text.trimmed();
    if (!kBrazilianForm.match(t).hasMatch()) return false;
    // With the grouping dots gone, "420.000,50" goes on as "420000,50", while "1.5" has already
    // failed the pattern. The pattern lets an empty text or a lone comma through; tryParse()
    // refuses them for having no digit.
    return tryParse(QString(t).remove('.'), out);
}

Decimal Decimal::parse(const QString& text) {
    Decimal d;
    if (!tryParse(text, &d)) throw std::invalid_argument(("'" + text + "' não é um número válido").toStdString());
    return d;
}

Decimal Decimal::fromDouble(double value, int scale) {
    const double scaled = std::round(value * static_cast<double>(kPow10[scale]));
    // The limit lies just below the largest 64-bit integer, about 9.223e18, so the cast that
    // follows is always defined.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18) throw std::overflow_error("valor decimal fora da faixa");
    return Decimal(static_cast<std::int64_t>(scaled), scale);
}

Decimal Decimal::rescaled(int scale) const {
    if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("escala decimal inválida");
    if (scale >= scale_) return Decimal(checkedMul(units_, kPow10[scale - scale_]), scale);
    const std::int64_t divisor = kPow10[scale_ - scale];
    std::int64_t q = units_ / divisor;
    const std::int64_t r = units_ % divisor;
    // Division truncates toward zero, so a remainder of half the divisor or more moves the
    // quotient one step away from zero. From scale 3 to 2, 12345 gives 1234 with remainder 5 and
    // becomes 1235; -12345 becomes -1235.
    if (r != 0 && (r < 0 ? -r : r) * 2 >= divisor) q += units_ < 0 ? -1 : 1;
    return Decimal(q, scale);
}

double Decimal::toDouble() const { return static_cast<double>(units_) / static_cast<double>(kPow10[scale_]); }

QString Decimal::toString() const {
    const bool negative = units_ < 0;
    // Work on the unsigned magnitude so that INT64_MIN prints correctly.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(units_ + 1)) + 1 : static_cast<std::uint64_t>(units_);
    QString digits = QString::number(magnitude);
    if (scale_ > 0) {
        // Zeros are added until one digit stands before the point: 5 units at scale 2 become
        // "005", then "0.05".
        if (digits.size() <= scale_) digits = QString(scale_ - digits.size() + 1, '0') + digits;
        digits.insert(digits.size() - scale_, '.');
    }
    return negative ? "-" + digits : digits;
}

Decimal Decimal::operator+(const Decimal& other) const {
    const int scale = std::max(scale_, other.scale_);
    return Decimal(checkedAdd(rescaled(scale).units_, other.rescaled(scale).units_), scale);
}

// Subtraction negates first, so a right operand holding the smallest 64-bit value throws even
// where the difference would fit.
Decimal Decimal::operator-(const Decimal& other) const { return *this + (-other); }

Decimal Decimal::operator-() const {
    if (units_ == INT64_MIN) throw std::overflow_error("valor decimal fora da faixa");
    return Decimal(-units_, scale_);
}

// Values compare by amount, not by form: 1.5 and 1.50 both become 150 units at scale 2 and are
// equal.
std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    const int scale = std::max(scale_, other.scale_);
    try {
        return rescaled(scale).units_ <=> other.rescaled(scale).units_;
    } catch (const std::overflow_error&) {
        // Magnitudes this large only compare by their doubles.
        const double a = toDouble(), b = other.toDouble();
        return a < b ? std::strong_ordering::less
                     : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
}

}  // namespace vrx
