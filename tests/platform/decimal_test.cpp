/*
 * Checks a decimal number held as an integer with a scale: parsing, printing, rounding, arithmetic
 * and comparison. Expected values are mostly texts, so the number of decimals kept is checked
 * along with the amount.
 */
#include <gtest/gtest.h>

#include "platform/Decimal.h"

using vrx::Decimal;

TEST(Decimal, ParseAndPrint) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"0", "0"},
                 {"-1234.56", "-1234.56"},
                 {"1234,5", "1234.5"},
                 {"+7", "7"},
                 {"-0.05", "-0.05"},
                 {"9223372036854775807", "9223372036854775807"},
                 {" 12.00 ", "12.00"},
                 {"-92233720368547758.08", "-92233720368547758.08"},
                 {"-9223372036854775808", "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(Decimal::parse(c.in).toString(), c.out) << c.in;
    // The last text needs 9223372036854775808 at scale 2, one more than a signed 64-bit integer
    // holds; its negative just fits and parses above.
    for (const char* bad : {"", "-", "1.2.3", "12a", "99999999999999999999", "1e5", "92233720368547758.08"})
        EXPECT_THROW(Decimal::parse(bad), std::invalid_argument) << bad;
}

TEST(Decimal, RescaleRoundsHalfAwayFromZero) {
    EXPECT_EQ(Decimal::parse("2.345").rescaled(2).toString(), "2.35");
    EXPECT_EQ(Decimal::parse("-2.345").rescaled(2).toString(), "-2.35");
    EXPECT_EQ(Decimal::parse("2.344").rescaled(2).toString(), "2.34");
    EXPECT_EQ(Decimal::parse("1.5").rescaled(3).toString(), "1.500");
    // Two more decimals multiply the stored integer by 100, which no longer fits, so it throws
    // instead of wrapping.
    EXPECT_THROW(Decimal::parse("9223372036854775807").rescaled(2), std::overflow_error);
}

TEST(Decimal, ArithmeticAndOrderAcrossScales) {
    // The result takes the larger scale of the two: 0.1 becomes 0.10 before adding.
    EXPECT_EQ((Decimal::parse("0.1") + Decimal::parse("0.20")).toString(), "0.30");
    EXPECT_EQ((Decimal::parse("1") - Decimal::parse("1.01")).toString(), "-0.01");
    EXPECT_EQ(Decimal::parse("1.10"), Decimal::parse("1.1"));
    EXPECT_LT(Decimal::parse("-3"), Decimal::parse("-2.99"));
    // 0.125 is exact in binary, so this is a true half and rounds up.
    EXPECT_EQ(Decimal::fromDouble(0.125, 2).toString(), "0.13");
}
