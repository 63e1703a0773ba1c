/*
 * Converts loosely typed values into the one type a field keeps, reads amounts and dates as users
 * type them, and gives stored values their text and their order. toFieldType settles NULL, texts
 * and blobs itself and hands the rest to a helper for the target kind, which then chooses by the
 * type the value arrives in. A value that does not fit ends in notConvertible, which throws with
 * the value quoted as displayText writes it. Comparison expects values already converted this way,
 * both sides in the type of one field.
 */
#include "platform/FieldValue.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/DataErrors.h"
#include "platform/Decimal.h"
#include "platform/FieldDef.h"

namespace vrx {

namespace {

// The dataset layer's conversion texts; the exception handler matches the
// phrases "a valid date" and "is not a valid floating point".
const char* const kNotInteger = "'%1' is not a valid integer value";
const char* const kNotFloat = "'%1' is not a valid floating point value";
const char* const kNotDate = "'%1' is not a valid date";
const char* const kNotTime = "'%1' is not a valid time";
const char* const kNotDateTime = "'%1' is not a valid date and time";
const char* const kNotBoolean = "'%1' is not a valid boolean value";

// How users and other fields write dates: the Brazilian short form first.
const char* const kDateFormats[] = {"dd/MM/yyyy", "d/M/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"};
const char* const kTimeFormats[] = {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm", "h:mm:ss", "h:mm"};

// Being noreturn, it lets the value-returning helpers end on this call without a return after it.
// The quoted value is in display form: a QDate handed to a Time field reads "'31/01/2017' is not a
// valid time".
[[noreturn]] void notConvertible(const char* text, const QVariant& value) {
    throw ConvertError(QString(text).arg(displayText(value)));
}

bool isText(const QVariant& v) { return v.metaType().id() == QMetaType::QString; }
bool isDecimal(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>(); }

// The fewest digits that read back as the same double: 0.1 stays "0.1" instead of showing its
// binary tail.
QString plainDouble(double d) { return QString::number(d, 'g', QLocale::FloatingPointShortest); }

// A text number as users type it: an optional sign, digits, one decimal
// separator ('.' or ','). Thousands separators are not accepted.
bool parseDecimal(const QString& text, Decimal* out) { return Decimal::tryParse(text.trimmed(), out); }

// Integers and booleans (1 or 0) convert directly, doubles through their shortest decimal text,
// and whatever remains through its own text, as if typed.
Decimal decimalOf(const QVariant& value) {
    if (isDecimal(value)) return value.value<Decimal>();
    if (isIntegral(value)) return Decimal::fromInt(value.toLongLong());
    if (value.metaType().id() == QMetaType::Bool) return Decimal::fromInt(value.toBool() ? 1 : 0);
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        const double d = value.toDouble();
        // Infinity and NaN have no digits to parse, so they are refused before the text is made.
        if (!std::isfinite(d)) notConvertible(kNotFloat, value);
        Decimal out;
        // Format 'f' writes plain digits without an exponent, and the shortest form makes 0.1
        // exactly one tenth in the Decimal.
        if (!Decimal::tryParse(QString::number(d, 'f', QLocale::FloatingPointShortest), &out))
            notConvertible(kNotFloat, value);
        return out;
    }
    Decimal out;
    if (!parseDecimal(value.toString(), &out)) notConvertible(kNotFloat, value);
    return out;
}

// Both bounds belong to the range. Text must be a whole number, so "2,5" is refused, while a
// Decimal or double of 2.5 is rounded to scale 0 and gives 3.
qint64 integerOf(const QVariant& value, qint64 low, qint64 high) {
    qint64 n = 0;
    if (isIntegral(value) || value.metaType().id() == QMetaType::Bool) {
        n = value.toLongLong();
    } else if (isText(value)) {
        bool ok = false;
        n = value.toString().trimmed().toLongLong(&ok);
        if (!ok) notConvertible(kNotInteger, value);
    } else {
        try {
            n = decimalOf(value).rescaled(0).units();
        } catch (const std::overflow_error&) {
            notConvertible(kNotInteger, value);
        }
    }
    // The work is done in 64 bits, so 3000000000 gets this far for an Integer field and is refused
    // here for exceeding 2147483647.
    if (n < low || n > high) notConvertible(kNotInteger, value);
    return n;
}

double floatOf(const QVariant& value) {
    if (isDecimal(value)) return value.value<Decimal>().toDouble();
    if (isText(value)) {
        QString t = value.toString().trimmed();
        t.replace(',', '.');
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok) notConvertible(kNotFloat, value);
        return d;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) notConvertible(kNotFloat, value);
    return d;
}

// The first format that fits wins, and day comes before month in the slashed forms: "05/04/2017"
// is 5 April. An invalid date means that none fitted; the callers decide whether that is an error.
QDate dateFromText(const QString& text) {
    for (const char* format : kDateFormats) {
        const QDate d = QDate::fromString(text, format);
        if (d.isValid()) return d;
    }
    return {};
}

// Parts the format leaves out are zero: "8:30" gives 08:30:00. As with dates, no match returns an
// invalid time instead of throwing.
QTime timeFromText(const QString& text) {
    for (const char* format : kTimeFormats) {
        const QTime t = QTime::fromString(text, format);
        if (t.isValid()) return t;
    }
    return {};
}

QDateTime dateTimeFromText(const QString& text) {
    const QString t = text.trimmed();
    // No date format contains a blank or a T, so the first one found ends the date: "31/01/2017
    // 8:30" splits at 10. Without one the whole text must be a date, taken at midnight.
    const qsizetype gap = t.indexOf(QRegularExpression("[ T]"));
    if (gap < 0) {
        const QDate d = dateFromText(t);
        return d.isValid() ? storedDateTime(d, QTime(0, 0)) : QDateTime();
    }
    const QDate d = dateFromText(t.left(gap));
    const QTime time = timeFromText(t.mid(gap + 1).trimmed());
    return d.isValid() && time.isValid() ? storedDateTime(d, time) : QDateTime();
}

// A date-time loses its time here. Numbers are refused, even one like 20170131 that looks like a
// date.
QDate dateOf(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString: {
        const QDate d = dateFromText(value.toString().trimmed());
        if (!d.isValid()) notConvertible(kNotDate, value);
        return d;
    }
    default:
        notConvertible(kNotDate, value);
    }
}

// A bare date is refused here, not read as midnight, whereas dateTimeOf does give a date the time
// 00:00.
QTime timeOf(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QTime:
        return value.toTime();
    case QMetaType::QDateTime:
        return value.toDateTime().time();
    case QMetaType::QString: {
        const QTime t = timeFromText(value.toString().trimmed());
        if (!t.isValid()) notConvertible(kNotTime, value);
        return t;
    }
    default:
        notConvertible(kNotTime, value);
    }
}

QDateTime dateTimeOf(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        // Whatever zone a value came with, its field keeps what it reads.
        const QDateTime d = value.toDateTime();
        // The date and time parts are carried over without converting the instant: 10:00 in a zone
        // three hours behind UTC stays 10:00 and does not become 13:00.
        return d.timeSpec() == Qt::UTC ? d : storedDateTime(d.date(), d.time());
    }
    case QMetaType::QDate:
        return storedDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QDateTime d = dateTimeFromText(value.toString());
        if (!d.isValid()) notConvertible(kNotDateTime, value);
        return d;
    }
    default:
        notConvertible(kNotDateTime, value);
    }
}

// An integer is true when it is not zero, but everything else except a bool goes through its text.
// So the integer 2 is true, while the double 2.0 reads as "2" and is refused.
bool booleanOf(const QVariant& value) {
    if (value.metaType().id() == QMetaType::Bool) return value.toBool();
    if (isIntegral(value)) return value.toLongLong() != 0;
    const QString t = value.toString().trimmed().toUpper();
    if (t == "TRUE" || t == "T" || t == "1") return true;
    if (t == "FALSE" || t == "F" || t == "0") return false;
    notConvertible(kNotBoolean, value);
}

}  // namespace

// Bool is left out on purpose of the callers' order of tests: decimalOf, integerOf and booleanOf
// each handle it by a case of its own.
bool isIntegral(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The text kinds and Blob return before the blank test below, so an empty text stays an empty text
// for them.
QVariant toFieldType(const QVariant& value, FieldType type, int scale) {
    if (value.isNull()) return {};
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return isText(value) ? value : QVariant(displayText(value));
    case FieldType::Blob:
        return value.metaType().id() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    default:
        break;
    }
    // A blank entry clears the field: "  " becomes NULL and does not reach the helpers, which
    // would refuse it.
    if (isText(value) && value.toString().trimmed().isEmpty()) return {};
    switch (type) {
    case FieldType::Integer:
        return int(integerOf(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    case FieldType::LargeInt:
        return qlonglong(integerOf(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
    case FieldType::Numeric: {
        const Decimal d = decimalOf(value);
        // A negative scale or a scale that already matches needs no rounding. Otherwise "2,345" at
        // scale 2 is stored as 2.35; an overflow while rescaling is reported as a bad number.
        if (scale < 0 || d.scale() == scale) return QVariant::fromValue(d);
        try {
            return QVariant::fromValue(d.rescaled(scale));
        } catch (const std::overflow_error&) {
            notConvertible(kNotFloat, value);
        }
    }
    case FieldType::Float:
        return floatOf(value);
    case FieldType::Date:
        return dateOf(value);
    case FieldType::Time:
        return timeOf(value);
    case FieldType::DateTime:
        return dateTimeOf(value);
    case FieldType::Boolean:
        return booleanOf(value);
    default:
        return {};
    }
}

QVariant typedAmount(const QString& text, int decimals) {
    if (text.trimmed().isEmpty()) return {};
    Decimal d;
    // The scale is looked at only once parsing has succeeded. Where toFieldType would round, this
    // refuses, and the returned Decimal keeps the scale it was parsed with.
    if (!Decimal::tryParseBrazilian(text, &d) || (decimals >= 0 && d.scale() > decimals))
        notConvertible(kNotFloat, text);
    return QVariant::fromValue(d);
}

QVariant typedDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    static const QRegularExpression kDigitsOnly("^[0-9]{8}$");
    // Eight digits are read as day, month, year with no second attempt: "31012017" is accepted,
    // but "20170131" would need a month 17 and is refused.
    const QDate d = kDigitsOnly.match(t).hasMatch() ? QDate::fromString(t, "ddMMyyyy") : dateFromText(t);
    if (!d.isValid()) notConvertible(kNotDate, text);
    return d;
}

// notConvertible builds its message from this text, so nothing here may report failure through it.
QString displayText(const QVariant& value) {
    if (value.isNull()) return {};
    if (isDecimal(value)) return value.value<Decimal>().toString().replace('.', ',');
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainDouble(value.toDouble()).replace('.', ',');
    case QMetaType::QDate:
        return value.toDate().toString("dd/MM/yyyy");
    case QMetaType::QTime:
        return value.toTime().toString("hh:mm:ss");
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        // Milliseconds count in the midnight test but are not printed: half a second past midnight
        // shows as 00:00:00. A text without a time reads back as midnight through
        // dateTimeFromText.
        return d.time() == QTime(0, 0) ? d.date().toString("dd/MM/yyyy") : d.toString("dd/MM/yyyy hh:mm:ss");
    }
    case QMetaType::Bool:
        return value.toBool() ? "True" : "False";
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // The types must match as well, because QVariant would otherwise convert between numbers: an
    // int 1 and a qlonglong 1 are different here.
    return a.metaType() == b.metaType() && a == b;
}

int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (isText(a) && isText(b)) {
        // Each collator is built on first use and then kept, since sorting calls this for every
        // pair of texts.
        static QCollator sensitive = [] {
            QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
            c.setCaseSensitivity(Qt::CaseSensitive);
            return c;
        }();
        static QCollator insensitive = [] {
            QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const int r = (caseInsensitive ? insensitive : sensitive).compare(a.toString(), b.toString());
        // The collation may call different texts equal; their code points
        // still order them, so that an index never depends on arrival.
        if (r != 0 || caseInsensitive) return r;
        return a.toString().compare(b.toString());
    }
    // One Decimal is enough to compare as Decimals, which spares an exact amount the rounding of a
    // double. The other side goes through decimalOf and can throw if it is no number.
    if (isDecimal(a) || isDecimal(b)) {
        const auto order = decimalOf(a) <=> decimalOf(b);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    // Values that have no order between them, such as unrelated types, come out as 0, the same
    // answer as equality.
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less) return -1;
    if (order == QPartialOrdering::Greater) return 1;
    return 0;
}

}  // namespace vrx
