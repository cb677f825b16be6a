#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Money is a whole number of the currency's minor units (cents for EUR, yen for JPY, fils
// for KWD), never a floating-point number: a price is read from its decimal text and
// rounded once, and every sum after that is exact.
namespace quote {

// The digits after the decimal point of the ISO 4217 currency code (upper case: "EUR" 2,
// "JPY" 0, "KWD" 3). EQuoteError naming the code for one the table does not hold; the
// table holds the currencies in common use, not every code ever issued.
int MinorDigits(std::string_view currencyCode);

// The decimal text as a whole number of 10^-digits units, rounded half away from zero:
// ParseDecimal("19.905", 2) is 1991, ParseDecimal("-0.5", 0) is -1. Takes what TOML writes
// as a number: an optional sign, digits with single "_" between them, an optional fraction
// and an optional exponent ("1.5e3"). EQuoteError naming the text when it is none of that,
// or when the value is past 10^15 units: a price, a tax rate and a quantity are all far
// below, and the limit keeps every later product of two of them inside 64 bits' checks.
std::int64_t ParseDecimal(std::string_view text, int digits);

// value / 10^digits as decimal text with exactly digits digits after the point:
// FormatDecimal(19950, 2) is "199.50", FormatDecimal(-5, 3) is "-0.005", FormatDecimal(7, 0)
// is "7". ParseDecimal reads it back.
std::string FormatDecimal(std::int64_t value, int digits);

// numerator / denominator rounded half away from zero (denominator more than 0).
// EQuoteError when numerator = a x b overflows is the caller's to check (MultiplyChecked).
std::int64_t DivideRounded(std::int64_t numerator, std::int64_t denominator);

// a x b; EQuoteError "amount too large" when it passes 64 bits.
std::int64_t MultiplyChecked(std::int64_t a, std::int64_t b);

// 10^digits for digits 0 to 18.
std::int64_t PowerOfTen(int digits);

}  // namespace quote
