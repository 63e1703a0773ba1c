/*
 * Checks the formatter that turns report values into text by a mask: numbers, dates and plain
 * texts go through the same call, and the kind of value decides how the mask applies. Number cases
 * run from one table of mask, value and expected text; options for zero and null are set on copies
 * of one mask.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "platform/Decimal.h"
#include "platform/report/DisplayFormat.h"

using namespace vrx;

namespace {

QVariant dec(const char* text) { return QVariant::fromValue(Decimal::parse(text)); }

struct Case {
    const char* mask;
    QVariant value;
    const char* expected;
};

}  // namespace

TEST(DisplayFormat, NumberMasksPrintBrazilianSeparatorsWhateverTheLocale) {
    // This default has comma and point the other way round, so a formatter that followed it would
    // fail these cases.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Semicolons part the sections for positive, negative and zero values. In a section 0 forces a
    // digit and # does not: 42 under "00000" gives "00042", while 0 under "#" gives nothing.
    const Case cases[] = {
        {"#,0.00;-#,0.00", dec("1234.56"), "1.234,56"},
        {"#,0.00;-#,0.00", dec("-1234.56"), "-1.234,56"},
        {"#,0.00;-#,0.00", dec("0"), "0,00"},
        {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
        {"#,0.00;-#,0.00", 1.005, "1,01"},        // fifteen digits, not the binary value
        {"#,0.00;-#,0.00", -0.004, "0,00"},       // rounds to zero: no sign
        {"#,0.00;-#,0.00", 999.996, "1.000,00"},  // the carry reaches a new group
        {"#,0.00", -12.5, "-12,50"},              // no negative section: a minus in front
        {"#,0.####;-#,0.####", 2.5, "2,5"},
        {"#,0.####;-#,0.####", 3, "3"},  // no decimals left: no separator
        {"#,0.####;-#,0.####", 1234.56789, "1.234,5679"},
        {"#,0.00#;-#,0.00#", 1.5, "1,50"},
        {"#,0.00#;-#,0.00#", 1.2345, "1,235"},
        {"00000", 42, "00042"},
        {"00000", 123456, "123456"},
        {"$#,0.00;($#,0.00)", -1234.5, "($1.234,50)"},
        {"$#,0.00;($#,0.00)", 99.9, "$99,90"},
        {"##,##0.00", 0, "0,00"},
        {"##,##0.00", dec("12345.678"), "12.345,68"},
        {"#,0", qlonglong(9876543210123LL), "9.876.543.210.123"},
        {"0.00;(0.00);-", 0.0, "-"},
        {"#", 0, ""},
        {"'R$ '#,0.00", 7, "R$ 7,00"},
        {"", 1234.5, "1234,5"},
        {"", dec("10.50"), "10,5"},
        {"", 7, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayFormat{c.mask}.format(c.value), c.expected)
            << c.mask << " " << c.value.toString().toStdString();
    // The default locale is global to the process, so it is put back for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

TEST(DisplayFormat, ZeroAndNullOptions) {
    const DisplayFormat money{"#,0.00;-#,0.00"};
    DisplayFormat blank = money;
    blank.blankWhenZero = true;
    DisplayFormat nullZero = money;
    nullZero.nullAsZero = true;

    EXPECT_EQ(money.format(QVariant()), "");
    EXPECT_EQ(nullZero.format(QVariant()), "0,00");
    EXPECT_EQ(blank.format(dec("0.00")), "");
    EXPECT_EQ(blank.format(0.0), "");
    // The option blanks a zero value and nothing near it.
    EXPECT_EQ(blank.format(dec("0.01")), "0,01");
}

TEST(DisplayFormat, DatesAndTexts) {
    const QDateTime when(QDate(2017, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(DisplayFormat{}.format(QDate(2017, 3, 5)), "05/03/2017");
    // Without a mask, a time of midnight is left out; the next case has a time and shows it.
    EXPECT_EQ(DisplayFormat{}.format(QDateTime(QDate(2017, 3, 5), QTime(0, 0))), "05/03/2017");
    EXPECT_EQ(DisplayFormat{}.format(when), "05/03/2017 14:07:09");
    // Here mm is the month and nn the minutes, so 14:07 needs nn.
    EXPECT_EQ(DisplayFormat{"dd/mm/yyyy hh:nn"}.format(when), "05/03/2017 14:07");
    EXPECT_EQ(DisplayFormat{"d/m/yy"}.format(QDate(2017, 3, 5)), "5/3/17");
    // A text value passes through a number mask unchanged.
    EXPECT_EQ(DisplayFormat{"#,0.00"}.format(QString("Conciliação")), "Conciliação");
}
