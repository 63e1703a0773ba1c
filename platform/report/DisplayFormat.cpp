/*
 * Turns a value into the text a report prints, working on strings of decimal digits.
 * DisplayFormat::format picks the route by type: a number becomes plain decimal text, which
 * formatNumber parses, rounds and prints through one section of the mask, while dates and times go
 * through formatDateTime. The section is parsed before rounding because it sets the number of
 * decimals, and rounding comes before printDigits, which would otherwise just drop the digits it
 * has no place for.
 */
#include "platform/report/DisplayFormat.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <cmath>

#include "platform/Decimal.h"
#include "platform/FieldValue.h"

namespace vrx {

namespace {

constexpr QChar kDecimalSeparator = u',';
constexpr QChar kThousandsSeparator = u'.';

// A number as exact decimal digits, so that rounding and grouping never
// pass through floating point.
struct Digits {
    // Stays set when rounding leaves only zeros, so isZero() is tested before a minus is printed.
    bool negative = false;
    QString integer;   // no leading zeros; empty for zero
    QString fraction;  // as many digits as known

    bool isZero() const {
        for (const QChar c : integer + fraction)
            if (c != '0') return false;
        return true;
    }

    // Half away from zero, as the masks always printed.
    void roundTo(int decimals) {
        if (fraction.size() <= decimals) return;
        const bool up = fraction[decimals] >= '5';
        fraction.truncate(decimals);
        if (!up) return;
        // The carry runs through both parts as one string: 9.995 to two decimals makes 999, then
        // 000, then 1000, which splits again into 10 and 00.
        QString all = integer + fraction;
        int i = all.size() - 1;
        for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
        if (i >= 0)
            all[i] = QChar(all[i].unicode() + 1);
        else
            all.prepend('1');
        integer = all.left(all.size() - fraction.size());
        fraction = all.right(fraction.size());
    }
};

// Splits "-0012.50" into the sign, "12" and "50". A text without a point is all integer, and "0.5"
// leaves the integer part empty.
Digits parsePlain(const QString& plain) {
    Digits d;
    QString t = plain.trimmed();
    if (t.startsWith('-') || t.startsWith('+')) {
        d.negative = t.startsWith('-');
        t.remove(0, 1);
    }
    const int point = t.indexOf('.');
    d.integer = point < 0 ? t : t.left(point);
    d.fraction = point < 0 ? QString() : t.mid(point + 1);
    while (d.integer.startsWith('0')) d.integer.remove(0, 1);
    return d;
}

// Fifteen significant digits, as a double was always printed here: 1.005
// shows as 1,01 and not as the 1,00 its binary value would give.
QString plainOfDouble(double v) {
    const QString e = QString::number(v, 'e', 14);  // "-1.23450000000000e+03"
    const bool negative = e.startsWith('-');
    const int ePos = e.indexOf('e');
    QString mantissa = e.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0)).remove('.');
    // The exponent places the point among the 15 mantissa digits: 1234.5 has exponent 3, so the
    // point follows the fourth digit; 0.05 has exponent -2, giving -1 here, which puts one zero
    // between "0." and the mantissa.
    const int pointAfter = e.mid(ePos + 1).toInt() + 1;
    QString plain;
    if (pointAfter <= 0)
        plain = "0." + QString(-pointAfter, '0') + mantissa;
    else if (pointAfter >= mantissa.size())
        plain = mantissa + QString(pointAfter - mantissa.size(), '0');
    else
        plain = mantissa.left(pointAfter) + "." + mantissa.mid(pointAfter);
    return (negative ? "-" : "") + plain;
}

}  // namespace

bool isReportNumber(const QVariant& v) {
    return isIntegral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
           v.metaType() == QMetaType::fromType<Decimal>();
}

namespace {

// An empty result stands for infinity or not-a-number, which format() prints as blank.
QString plainOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return std::isfinite(v.toDouble()) ? plainOfDouble(v.toDouble()) : QString();
    return v.toString();
}

// A mask section split into what it prints.
struct Pattern {
    enum class Kind { Literal, IntegerDigit, Point, FractionDigit };
    struct Token {
        Kind kind;
        QString text;  // the literal, or the placeholder '0' / '#'
    };
    QVector<Token> tokens;
    bool grouping = false;
    int integerPlaces = 0;
    int minIntegerDigits = 0;
    int maxDecimals = 0;
    int minDecimals = 0;
};

Pattern parsePattern(const QString& section) {
    Pattern p;
    bool afterPoint = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // Quoted text becomes one literal without its quotes; with no closing quote it runs to the
        // end of the section.
        if (c == '\'' || c == '"') {
            const int close = section.indexOf(c, i + 1);
            const int end = close < 0 ? section.size() : close;
            p.tokens.push_back({Pattern::Kind::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == '0' || c == '#') {
            p.tokens.push_back({afterPoint ? Pattern::Kind::FractionDigit : Pattern::Kind::IntegerDigit, QString(c)});
        } else if (c == '.' && !afterPoint) {
            p.tokens.push_back({Pattern::Kind::Point, {}});
            afterPoint = true;
        } else if (c == ',') {
            p.grouping = p.grouping || !afterPoint;
        } else {
            p.tokens.push_back({Pattern::Kind::Literal, QString(c)});
        }
    }
    bool hasInteger = false;
    for (const auto& t : p.tokens) hasInteger = hasInteger || t.kind == Pattern::Kind::IntegerDigit;
    if (!hasInteger) {  // ".00" or "zero": the integer digits go before the point, or last
        int at = p.tokens.size();
        for (int i = 0; i < p.tokens.size(); ++i)
            if (p.tokens[i].kind == Pattern::Kind::Point) at = i;
        // The added place keeps the integer part from being lost: ".00" prints 12.5 as 12,50.
        // Being optional, it prints nothing for zero, so a section of plain text stays as it is.
        p.tokens.insert(at, {Pattern::Kind::IntegerDigit, "#"});
    }
    bool forced = false;
    int decimals = 0;
    for (const auto& t : p.tokens) {
        if (t.kind == Pattern::Kind::IntegerDigit) {
            ++p.integerPlaces;
            // From the first '0' on, every place is forced: "0##" asks for three digits just as
            // "000" does.
            forced = forced || t.text == "0";
            if (forced) ++p.minIntegerDigits;
        } else if (t.kind == Pattern::Kind::FractionDigit) {
            ++decimals;
            if (t.text == "0") p.minDecimals = decimals;
        }
    }
    p.maxDecimals = decimals;
    return p;
}

QString printDigits(const Pattern& p, const Digits& d) {
    QString digits = d.integer;
    if (digits.size() < p.minIntegerDigits) digits.prepend(QString(p.minIntegerDigits - digits.size(), '0'));
    // Pads to the longest form, then drops zeros down to the forced count: 1.5 under "0.00##" goes
    // from 5000 to 50.
    QString fraction = d.fraction.leftJustified(p.maxDecimals, '0');
    while (fraction.size() > p.minDecimals && fraction.endsWith('0')) fraction.chop(1);

    QString out;
    // Positive when the number has more digits than the mask has places, negative when it has
    // fewer: under "#,0", 1234567 gives 5 and 5 gives -1.
    const int extra = digits.size() - p.integerPlaces;
    auto emitDigit = [&](int i) {
        // Counts from the right: 1234 gets its separator before index 1, where three digits
        // remain.
        if (p.grouping && i > 0 && (digits.size() - i) % 3 == 0) out += kThousandsSeparator;
        out += digits[i];
    };
    int place = 0;
    int decimal = 0;
    for (const auto& t : p.tokens) {
        switch (t.kind) {
        case Pattern::Kind::Literal:
            out += t.text;
            break;
        case Pattern::Kind::IntegerDigit:
            // The first place prints the surplus digits before its own. With a negative surplus,
            // the leading places print nothing until place + extra reaches zero.
            if (place == 0)
                for (int i = 0; i < extra; ++i) emitDigit(i);
            if (place + extra >= 0) emitDigit(place + extra);
            ++place;
            break;
        case Pattern::Kind::Point:
            if (!fraction.isEmpty()) out += kDecimalSeparator;
            break;
        case Pattern::Kind::FractionDigit:
            if (decimal < fraction.size()) out += fraction[decimal];
            ++decimal;
            break;
        }
    }
    return out;
}

// Quotes stay in the sections for parsePattern to remove, and a semicolon inside them does not
// split. At least one section comes back, even for an empty mask.
QStringList splitSections(const QString& mask) {
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections << QString();
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// The plain form without a mask: no grouping, no trailing zeros.
QString defaultNumber(const Digits& d) {
    QString fraction = d.fraction;
    while (fraction.endsWith('0')) fraction.chop(1);
    QString out = (d.integer.isEmpty() ? "0" : d.integer);
    if (!fraction.isEmpty()) out += kDecimalSeparator + fraction;
    return (d.negative && !d.isZero() ? "-" : "") + out;
}

}  // namespace

QString formatNumber(const QString& mask, const QString& plainDecimal) {
    Digits d = parsePlain(plainDecimal);
    if (mask.isEmpty()) return defaultNumber(d);
    const QStringList sections = splitSections(mask);
    const QString& positive = sections[0];
    const QString negative = sections.value(1);
    const QString zero = sections.value(2);

    const bool useNegativeSection = d.negative && !negative.isEmpty();
    Pattern p = parsePattern(useNegativeSection ? negative : positive);
    // Rounding precedes the zero test: -0.001 under "#,0.00;-#,0.00" becomes zero and prints 0,00
    // from the positive section, without a minus.
    d.roundTo(p.maxDecimals);
    if (d.isZero()) {
        // No digits are passed, so a zero section of plain text prints just that text, and forced
        // places print zeros.
        if (!zero.isEmpty()) return printDigits(parsePattern(zero), Digits{});
        Digits z = d;
        z.negative = false;
        return printDigits(useNegativeSection ? parsePattern(positive) : p, z);
    }
    const QString body = printDigits(p, d);
    // Without a negative section the minus goes before the whole text, literals included: -5 under
    // "$0.00" prints -$5,00.
    return d.negative && !useNegativeSection ? "-" + body : body;
}

QString formatDateTime(const QString& mask, const QDate& date, const QTime& time) {
    QString out;
    // Makes 'm' mean minutes when the last run of letters was the hour: "hh:mm dd/mm" prints
    // minutes first and the month second. Separators leave it as it is.
    bool afterHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i].toLower();
        int run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == c) ++run;
        auto two = [](int n) { return QString::number(n).rightJustified(2, '0'); };
        if (c == '\'' || c == '"') {
            const int close = mask.indexOf(mask[i], i + 1);
            const int end = close < 0 ? mask.size() : close;
            // Quoted text leaves afterHour alone, so "hh'h'mm" still prints minutes, as in 14h05.
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == 'd') {
            out += run >= 2 ? two(date.day()) : QString::number(date.day());
        } else if ((c == 'm' && afterHour) || c == 'n') {
            out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
        } else if (c == 'm') {
            out += run >= 2 ? two(date.month()) : QString::number(date.month());
        } else if (c == 'y') {
            out += run >= 3 ? QString::number(date.year()) : two(date.year() % 100);
        } else if (c == 'h') {
            out += run >= 2 ? two(time.hour()) : QString::number(time.hour());
        } else if (c == 's') {
            out += run >= 2 ? two(time.second()) : QString::number(time.second());
        } else {
            out += mask.mid(i, run);
        }
        if (c.isLetter()) afterHour = c == 'h';
        i += run;
    }
    return out;
}

QString DisplayFormat::format(const QVariant& value) const {
    // blankWhenZero wins over nullAsZero for a null, whatever the value's type.
    if (value.isNull()) return nullAsZero && !blankWhenZero ? formatNumber(mask, "0") : QString();
    if (isReportNumber(value)) {
        const QString plain = plainOf(value);
        if (plain.isEmpty()) return {};  // not a finite number
        // Tests the value itself, before the mask rounds it: 0.001 is not blanked under "0.00".
        if (blankWhenZero && parsePlain(plain).isZero()) return {};
        return formatNumber(mask, plain);
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDateTime(mask.isEmpty() ? "dd/mm/yyyy" : mask, value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // The date only fills the argument; it shows just when the mask has date letters.
        return formatDateTime(mask.isEmpty() ? "hh:nn:ss" : mask, QDate(1899, 12, 30), value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight counts as no time given, so the default mask then prints the date alone.
        const bool dateOnly = dt.time() == QTime(0, 0);
        return formatDateTime(mask.isEmpty() ? (dateOnly ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss") : mask, dt.date(),
                              dt.time());
    }
    default:
        return value.toString();
    }
}

}  // namespace vrx
