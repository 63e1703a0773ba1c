#pragma once

#include <QString>
#include <QVariant>

namespace vrx {

// How a report prints one value. Numbers follow the masks the reports were
// designed with ("#,0.00;-#,0.00", "#,0.####", "00000",
// "$#,0.00;($#,0.00)"): sections positive;negative;zero, '0' a forced digit,
// '#' an optional one, ',' anywhere in the integer part asks for grouping,
// '.' marks the decimals, quoted text and any other character print as they
// stand. Dates take "dd/mm/yyyy hh:nn:ss" style masks. The output always
// uses Brazilian separators (1.234,56), whatever the machine's locale.
struct DisplayFormat {
    QString mask;
    bool blankWhenZero = false;
    // A null number prints as zero instead of blank.
    bool nullAsZero = false;

    QString format(const QVariant& value) const;
};

// Whether the value is a number that masks apply to.
bool isReportNumber(const QVariant& value);

// The number mask alone, for a value given as decimal text ("-1234.5").
QString formatNumber(const QString& mask, const QString& plainDecimal);
// A date mask in the display masks' letters (d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss).
QString formatDateTime(const QString& mask, const QDateTime& value);

}  // namespace vrx
