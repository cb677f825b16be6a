/*
 * Pins down the integer money arithmetic that quotes rest on: reading and writing decimals, digits
 * per currency, rounded division and checked multiplication. Expected values are literal integers
 * or strings, so no floating-point result can hide an error. Rounding is tested on both sides of
 * zero, and refusals are expected as EQuoteError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "quote/Money.h"
#include "quote/QuoteErrors.h"

namespace quote {
namespace {

// One reading: text taken at digits decimals must give units, so "19.90" at 2 is 1990.
struct DecimalCase {
    const char* text;
    int digits;
    std::int64_t units;
};

// Worked out by hand; the ones a double gets wrong (1.005 is 1.00499999... as a double,
// 0.285 is 0.28499999...) are the reason prices are never read through one.
TEST(ParseDecimalTest, RoundsHalfAwayFromZeroAtTheMinorUnit) {
    // Several rows guard one rule each. "19.904999" must stay 1990, which rounding digit by digit
    // from the right would turn into 1991. "25e-3" is 2.5 units and goes up to 3, while "24E-3" is
    // 2.4 and goes down to 2. Underscores may separate digits, and leading zeros are ignored.
    const DecimalCase cases[] = {
        {"19.90", 2, 1990},      {"19.9", 2, 1990},
        {"19.905", 2, 1991},     {"19.904999", 2, 1990},
        {"-19.905", 2, -1991},   {"1.005", 2, 101},
        {"0.285", 2, 29},        {"0.5", 0, 1},
        {"2.5", 0, 3},           {"-2.5", 0, -3},
        {"1234", 0, 1234},       {"1234.49", 0, 1234},
        {"4.1235", 3, 4124},     {"4.1234", 3, 4123},
        {"1_000.50", 2, 100050}, {"1.5e3", 2, 150000},
        {"25e-3", 2, 3},         {"24E-3", 2, 2},
        {"+3", 2, 300},          {"0.0049999", 2, 0},
        {"-0.004", 2, 0},        {"0.2", 6, 200000},
        {"0.000001", 6, 1},      {"5e-7", 6, 1},
        {"007.10", 2, 710},      {"1000000000000", 3, 1'000'000'000'000'000},
    };
    for (const auto& c : cases) {
        // The text and digits are streamed so that a failure names its row.
        EXPECT_EQ(ParseDecimal(c.text, c.digits), c.units) << c.text << " at " << c.digits;
    }
}

TEST(ParseDecimalTest, RefusesWhatIsNoDecimalOrTooLarge) {
    // A point needs digits on both sides, an underscore needs a digit on both sides, and spaces
    // are not trimmed. The last entry is one unit more than the largest value accepted above: at 3
    // digits 10^15 units pass and 10^15 + 1 do not. The huge exponents must be refused and not
    // wrap round.
    const char* bad[] = {"",
                         "-",
                         "+",
                         "1.",
                         ".5",
                         "1..2",
                         "abc",
                         "1e",
                         "1e+",
                         "1_",
                         "_1",
                         "1__0",
                         "1_.5",
                         "nan",
                         "inf",
                         "1,5",
                         " 1",
                         "1 ",
                         "0x10",
                         "1e999",
                         "1e99999",
                         "99999999999999999999",
                         "1000000000000.001"};
    for (const char* text : bad) {
        EXPECT_THROW(ParseDecimal(text, 3), EQuoteError) << '"' << text << '"';
    }
}

TEST(FormatDecimalTest, WritesTheMinorDigitsAndReadsBack) {
    EXPECT_EQ(FormatDecimal(19950, 2), "199.50");
    EXPECT_EQ(FormatDecimal(5, 2), "0.05");
    EXPECT_EQ(FormatDecimal(0, 2), "0.00");
    EXPECT_EQ(FormatDecimal(-5, 3), "-0.005");
    EXPECT_EQ(FormatDecimal(30930, 3), "30.930");
    EXPECT_EQ(FormatDecimal(7, 0), "7");
    // The smallest 64-bit value has no positive counterpart, so a formatter that simply negates
    // its input would overflow here.
    EXPECT_EQ(FormatDecimal(std::numeric_limits<std::int64_t>::min(), 2), "-92233720368547758.08");
    for (const std::int64_t value : {std::int64_t{-1234567}, std::int64_t{1}, std::int64_t{99}}) {
        // Formatting and then parsing at the same digits must give the value back, for negatives
        // and for amounts below one whole unit.
        EXPECT_EQ(ParseDecimal(FormatDecimal(value, 2), 2), value);
    }
}

TEST(MinorDigitsTest, FollowsIso4217) {
    EXPECT_EQ(MinorDigits("EUR"), 2);
    EXPECT_EQ(MinorDigits("USD"), 2);
    EXPECT_EQ(MinorDigits("JPY"), 0);
    EXPECT_EQ(MinorDigits("KRW"), 0);
    EXPECT_EQ(MinorDigits("KWD"), 3);
    EXPECT_EQ(MinorDigits("BHD"), 3);
    // Codes are matched exactly: lower case, unknown and empty ones throw instead of falling back
    // to 2 digits.
    EXPECT_THROW(MinorDigits("eur"), EQuoteError);
    EXPECT_THROW(MinorDigits("XYZ"), EQuoteError);
    EXPECT_THROW(MinorDigits(""), EQuoteError);
}

TEST(DivideRoundedTest, RoundsHalfAwayFromZero) {
    EXPECT_EQ(DivideRounded(5, 10), 1);
    EXPECT_EQ(DivideRounded(4, 10), 0);
    EXPECT_EQ(DivideRounded(-5, 10), -1);
    // A small negative rounds to 0 and not down to -1, so the rule mirrors the positive side.
    EXPECT_EQ(DivideRounded(-4, 10), 0);
    EXPECT_EQ(DivideRounded(15, 10), 2);
    EXPECT_EQ(DivideRounded(-15, 10), -2);
    EXPECT_EQ(DivideRounded(14999, 1000), 15);
    EXPECT_EQ(DivideRounded(7, 3), 2);
    // The maximum is odd, so half of it ends in .5 and rounds up. Adding half the divisor before
    // dividing would overflow on this input.
    EXPECT_EQ(DivideRounded(std::numeric_limits<std::int64_t>::max(), 2),
              std::numeric_limits<std::int64_t>::max() / 2 + 1);
}

TEST(MultiplyCheckedTest, RefusesAnOverflow) {
    // This is a price of 19.99 times a quantity of 11.010 in thousandths, the product PriceLine
    // forms before dividing by 1000.
    EXPECT_EQ(MultiplyChecked(1999, 11010), 22008990);
    // 2^40 x 2^30 is 2^70, past the 2^63 - 1 a signed 64-bit integer can hold.
    EXPECT_THROW(MultiplyChecked(std::int64_t{1} << 40, std::int64_t{1} << 30), EQuoteError);
}

}  // namespace
}  // namespace quote
