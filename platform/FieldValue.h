#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vrx {

enum class FieldType;

// The value a field of `type` keeps for `value`: numbers, dates and texts
// convert into each other as a user types them ("1234,56", "31/01/2017");
// an empty text becomes NULL for every type but the texts. Numerics take
// `scale` decimal places (rounding half away from zero); a negative scale
// keeps the value's own. Throws ConvertError with the dataset layer's text.
// An integer of any width (int, long long, short and their unsigned kinds).
bool isIntegral(const QVariant& value);

QVariant toFieldType(const QVariant& value, FieldType type, int scale = -1);

// A date and time as the database stores them: a wall-clock reading tied
// to no time zone. A local one would be looked up in the zone files for
// every value read, and a midnight that a daylight-saving change skips
// would come out invalid; this one reads back exactly as it was written.
inline QDateTime storedDateTime(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

// An amount typed where amounts show in Brazilian form ("420.000,50",
// "420.000" is four hundred and twenty thousand) with at most `decimals`
// decimals (any number when negative); throws ConvertError with the
// dataset layer's text for anything else ("1.00", "0.125", "22,555" where
// two are kept): a value the field would round is not what was typed.
QVariant typedAmount(const QString& text, int decimals = -1);

// A date typed as dates show ("15/04/2017") or with its eight digits
// alone ("15042017"); throws ConvertError with the dataset layer's text
// for anything else.
QVariant typedDate(const QString& text);

// The text a user sees for a stored value: decimal comma, dates as
// dd/MM/yyyy, a date-time without its time when that is midnight.
QString displayText(const QVariant& value);

// Same value, NULLs equal to each other only.
bool sameValue(const QVariant& a, const QVariant& b);

// Orders two stored values of one field: NULL first, texts by the
// Portuguese collation, then numbers, dates and the rest by value.
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

}  // namespace vrx
