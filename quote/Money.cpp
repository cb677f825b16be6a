#include "quote/Money.h"

#include <algorithm>
#include <array>

#include "quote/QuoteErrors.h"

namespace quote {
namespace {

// ISO 4217 minor digits of the currencies a shop is likely to price in. Those without
// minor units and those with three are listed in full; the rest take two.
struct CurrencyDigits {
    std::string_view code;
    int digits;
};

constexpr std::array kCurrencies{
    CurrencyDigits{"AED", 2}, CurrencyDigits{"ARS", 2}, CurrencyDigits{"AUD", 2},
    CurrencyDigits{"BGN", 2}, CurrencyDigits{"BHD", 3}, CurrencyDigits{"BRL", 2},
    CurrencyDigits{"CAD", 2}, CurrencyDigits{"CHF", 2}, CurrencyDigits{"CLP", 0},
    CurrencyDigits{"CNY", 2}, CurrencyDigits{"COP", 2}, CurrencyDigits{"CZK", 2},
    CurrencyDigits{"DKK", 2}, CurrencyDigits{"EGP", 2}, CurrencyDigits{"EUR", 2},
    CurrencyDigits{"GBP", 2}, CurrencyDigits{"HKD", 2}, CurrencyDigits{"HUF", 2},
    CurrencyDigits{"IDR", 2}, CurrencyDigits{"ILS", 2}, CurrencyDigits{"INR", 2},
    CurrencyDigits{"IQD", 3}, CurrencyDigits{"ISK", 0}, CurrencyDigits{"JOD", 3},
    CurrencyDigits{"JPY", 0}, CurrencyDigits{"KRW", 0}, CurrencyDigits{"KWD", 3},
    CurrencyDigits{"LYD", 3}, CurrencyDigits{"MAD", 2}, CurrencyDigits{"MXN", 2},
    CurrencyDigits{"MYR", 2}, CurrencyDigits{"NOK", 2}, CurrencyDigits{"NZD", 2},
    CurrencyDigits{"OMR", 3}, CurrencyDigits{"PHP", 2}, CurrencyDigits{"PLN", 2},
    CurrencyDigits{"PYG", 0}, CurrencyDigits{"QAR", 2}, CurrencyDigits{"RON", 2},
    CurrencyDigits{"RSD", 2}, CurrencyDigits{"SAR", 2}, CurrencyDigits{"SEK", 2},
    CurrencyDigits{"SGD", 2}, CurrencyDigits{"THB", 2}, CurrencyDigits{"TND", 3},
    CurrencyDigits{"TRY", 2}, CurrencyDigits{"TWD", 2}, CurrencyDigits{"UAH", 2},
    CurrencyDigits{"UGX", 0}, CurrencyDigits{"USD", 2}, CurrencyDigits{"VND", 0},
    CurrencyDigits{"XAF", 0}, CurrencyDigits{"XOF", 0}, CurrencyDigits{"ZAR", 2},
};

// Past this many units a decimal is refused (see ParseDecimal).
constexpr std::int64_t kMaxUnits = 1'000'000'000'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void NotADecimal(std::string_view text) {
    throw EQuoteError("\"" + std::string(text) + "\" is not a decimal number");
}

// Reads digits with single underscores between them, appending them to out. Returns
// false when there is no digit or an underscore stands where TOML allows none.
bool ReadDigits(std::string_view text, std::size_t& at, std::string& out) {
    const std::size_t start = at;
    while (at < text.size()) {
        if (IsDigit(text[at])) {
            out += text[at++];
        } else if (text[at] == '_' && at > start && at + 1 < text.size() && IsDigit(text[at + 1]) &&
                   IsDigit(text[at - 1])) {
            ++at;
        } else {
            break;
        }
    }
    return at > start;
}

}  // namespace

int MinorDigits(std::string_view currencyCode) {
    for (const auto& currency : kCurrencies) {
        if (currency.code == currencyCode) {
            return currency.digits;
        }
    }
    throw EQuoteError("unknown currency \"" + std::string(currencyCode) +
                      "\": give its ISO 4217 code, such as EUR, USD or JPY");
}

std::int64_t PowerOfTen(int digits) {
    std::int64_t power = 1;
    for (int i = 0; i < digits; ++i) {
        power *= 10;
    }
    return power;
}

std::int64_t ParseDecimal(std::string_view text, int digits) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at++] == '-';
    }
    std::string mantissa;
    if (!ReadDigits(text, at, mantissa)) {
        NotADecimal(text);
    }
    // The value is mantissa x 10^exponent, counting the fraction's digits into exponent.
    long exponent = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t before = mantissa.size();
        if (!ReadDigits(text, at, mantissa)) {
            NotADecimal(text);
        }
        exponent -= static_cast<long>(mantissa.size() - before);
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool exponentNegative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            exponentNegative = text[at++] == '-';
        }
        std::string exponentDigits;
        if (!ReadDigits(text, at, exponentDigits) || exponentDigits.size() > 4) {
            NotADecimal(text);
        }
        const long written = std::stol(exponentDigits);
        exponent += exponentNegative ? -written : written;
    }
    if (at != text.size()) {
        NotADecimal(text);
    }
    // Scale to units: mantissa x 10^(exponent + digits); the digits past the units' place
    // decide the rounding, half away from zero.
    const long shift = exponent + digits;
    std::size_t keep = mantissa.size();
    bool roundUp = false;
    if (shift < 0) {
        const auto dropped = static_cast<std::size_t>(-shift);
        keep = dropped >= mantissa.size() ? 0 : mantissa.size() - dropped;
        // Only the first dropped digit decides: half away from zero means 5 and above go up.
        const std::size_t first = mantissa.size() - std::min(dropped, mantissa.size());
        roundUp = dropped <= mantissa.size() && mantissa[first] >= '5';
    }
    std::int64_t units = 0;
    const auto tooLarge = [&] { throw EQuoteError("\"" + std::string(text) + "\" is too large"); };
    for (std::size_t i = 0; i < keep; ++i) {
        units = units * 10 + (mantissa[i] - '0');
        if (units > kMaxUnits) {
            tooLarge();
        }
    }
    for (long i = 0; i < shift; ++i) {
        units *= 10;
        if (units > kMaxUnits) {
            tooLarge();
        }
        if (units == 0) {
            break;
        }
    }
    units += roundUp ? 1 : 0;
    if (units > kMaxUnits) {
        tooLarge();
    }
    return negative ? -units : units;
}

std::string FormatDecimal(std::int64_t value, int digits) {
    const bool negative = value < 0;
    // The magnitude as unsigned, so the most negative value has one too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text = std::to_string(magnitude);
    if (digits > 0) {
        const auto width = static_cast<std::size_t>(digits);
        if (text.size() <= width) {
            text.insert(0, width + 1 - text.size(), '0');
        }
        text.insert(text.size() - width, 1, '.');
    }
    return negative ? "-" + text : text;
}

std::int64_t DivideRounded(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    // |remainder| >= denominator / 2, without the sum overflowing.
    const std::int64_t magnitude = remainder < 0 ? -remainder : remainder;
    if (magnitude >= denominator - magnitude) {
        return quotient + (numerator < 0 ? -1 : 1);
    }
    return quotient;
}

std::int64_t MultiplyChecked(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw EQuoteError("amount too large: " + std::to_string(a) + " x " + std::to_string(b));
    }
    return product;
}

}  // namespace quote
