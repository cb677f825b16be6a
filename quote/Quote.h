#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quote/Product.h"
#include "quote/TakeOff.h"

// A design's quote: one line per surface that has a finish chosen, each priced once,
//
//     amount = round(price x quantity)        half away from zero, in minor units
//     tax    = round(subtotal x rate)         where the library sets a rate
//     total  = subtotal + tax
//
// so the total is exactly the sum of the amounts shown, plus the tax shown.
namespace quote {

struct QuoteLine {
    std::string surface;  // display names
    std::string finish;
    double areaM2 = 0;
    // The share of the surface's mask past its plane's horizon, which has no area and is
    // left out of areaM2; 0 for a surface measured whole.
    double leftOut = 0;
    std::optional<Product> product;  // none: "no price"
    std::optional<TakeOff> takeOff;  // none when not priced
    std::int64_t amountMinor = 0;
    std::string problem;  // why a line with a product has no price; empty when it has one

    bool Priced() const { return takeOff.has_value(); }
};

struct Quote {
    std::string currency;  // ISO 4217; empty for a library without product data
    int minorDigits = 2;
    std::optional<std::int64_t> taxMillionths;  // the rate, 0.2 as 200000
    std::vector<QuoteLine> lines;
    std::int64_t subtotalMinor = 0;
    std::int64_t taxMinor = 0;
    std::int64_t totalMinor = 0;

    // True when every line has a price, so the total is the whole order.
    bool Complete() const;
};

// The line for finish on surface: its take-off and amount, or no price when product is
// none; a product whose take-off fails (TakeOffFor's errors) gives a line without a price
// whose problem says why, so one bad finish leaves the rest of the quote standing.
QuoteLine PriceLine(std::string surface, std::string finish, double areaM2, double leftOut,
                    const Lay& lay, const std::optional<Product>& product);

// The quote of lines in currency: the subtotal of the priced lines, the tax at
// taxMillionths where given, and the total. EQuoteError for an unknown currency or a sum
// past 64 bits.
Quote MakeQuote(std::string currency, std::optional<std::int64_t> taxMillionths,
                std::vector<QuoteLine> lines);

// A line's quantity as text in its unit's own terms: "12", "7.5", "23.41".
std::string QuantityText(const QuoteLine& line);

// The quote as plain text, one line per surface and the total, in the C locale (points
// for decimals, the currency's code): what "Copy quote" and `decorrender quote` give.
std::string QuoteText(const Quote& quote);

}  // namespace quote
