/*
 * Prices the lines of a design, adds them up and prints the result. PriceLine runs the take-off
 * for one surface and turns its quantity into an amount, MakeQuote sums finished lines and applies
 * the tax, and QuoteText prints what those two computed without pricing anything again. Money
 * stays in whole minor units and quantities in thousandths; doubles appear only for areas and
 * shares. A line counts as priced when it holds a take-off, and one without keeps an amount of 0,
 * so it adds nothing to the sum.
 */
#include "quote/Quote.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "quote/Money.h"
#include "quote/QuoteErrors.h"

namespace quote {

// Also true for a quote with no lines at all.
bool Quote::Complete() const {
    for (const auto& line : lines) {
        if (!line.Priced()) {
            return false;
        }
    }
    return true;
}

QuoteLine PriceLine(std::string surface, std::string finish, double areaM2, double leftOut,
                    const Lay& lay, const std::optional<Product>& product) {
    QuoteLine line;
    line.surface = std::move(surface);
    line.finish = std::move(finish);
    line.areaM2 = areaM2;
    line.leftOut = leftOut;
    line.product = product;
    if (!product) {
        return line;
    }
    // Errors from the take-off and from the multiplication both end up as the line's problem.
    try {
        TakeOff takeOff = TakeOffFor(areaM2, lay, *product);
        // The quantity is in thousandths, hence the division: 24.91 for 12 boxes is 2491 x 12000 =
        // 29892000, and over 1000 that is 29892, or 298.92.
        line.amountMinor =
            DivideRounded(MultiplyChecked(product->priceMinor, takeOff.quantityMilli), 1000);
        // Set last, after everything that can throw. If the amount overflows, takeOff stays empty
        // and the line reads as not priced.
        line.takeOff = std::move(takeOff);
    } catch (const EQuoteError& error) {
        line.problem = error.Message();
    }
    return line;
}

Quote MakeQuote(std::string currency, std::optional<std::int64_t> taxMillionths,
                std::vector<QuoteLine> lines) {
    Quote quote;
    // Looked up before the string is moved away on the next line.
    quote.minorDigits = MinorDigits(currency);
    quote.currency = std::move(currency);
    quote.taxMillionths = taxMillionths;
    quote.lines = std::move(lines);
    for (const auto& line : quote.lines) {
        if (__builtin_add_overflow(quote.subtotalMinor, line.amountMinor, &quote.subtotalMinor)) {
            throw EQuoteError("the quote's total is too large");
        }
    }
    // The tax is rounded once, on the subtotal and not per line: 29892 at 200000 millionths is
    // 5978.4, so 5978, and the total is 35870.
    if (taxMillionths) {
        quote.taxMinor =
            DivideRounded(MultiplyChecked(quote.subtotalMinor, *taxMillionths), 1'000'000);
    }
    if (__builtin_add_overflow(quote.subtotalMinor, quote.taxMinor, &quote.totalMinor)) {
        throw EQuoteError("the quote's total is too large");
    }
    return quote;
}

namespace {

// value / 10^digits without the zeros after the point that say nothing: "7.5", "12".
std::string TrimmedDecimal(std::int64_t value, int digits) {
    std::string text = FormatDecimal(value, digits);
    // With no decimals there is no point to stop the loop, and "10" would shrink to "1".
    if (digits > 0) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

// value with digits digits after the point, the same in every locale.
std::string Fixed(double value, int digits) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits).ptr;
    return std::string(text, end);
}

std::string Area(double m2) {
    return Fixed(m2, 2);
}

// A share as a percentage, at most one digit after the point and never 0 for a share
// that is not: "12", "0.1".
std::string Percent(double share) {
    // The floor of 0.1 applies before rounding: a share of 0.0004 is 0.04 %, which would print as
    // 0.0 but shows as "0.1". A share of 0.12 gives "12.0", cut to "12".
    std::string shown = Fixed(std::max(share * 100, 0.1), 1);
    if (shown.ends_with(".0")) {
        shown.resize(shown.size() - 2);
    }
    return shown;
}

// The unit as a quantity of it reads: "m²", "L", "box" or "boxes", "piece" or "pieces".
std::string UnitWords(Unit unit, std::int64_t quantityMilli) {
    // Singular only for exactly one whole unit; 0 reads "0 boxes".
    const bool one = quantityMilli == 1000;
    switch (unit) {
        case Unit::SquareMetre:
            return "m²";
        case Unit::Litre:
            return "L";
        case Unit::Box:
            return one ? "box" : "boxes";
        case Unit::Piece:
            return one ? "piece" : "pieces";
    }
    return "";
}

}  // namespace

std::string QuantityText(const QuoteLine& line) {
    return line.takeOff ? TrimmedDecimal(line.takeOff->quantityMilli, 3) : "";
}

std::string QuoteText(const Quote& quote) {
    std::string text;
    for (const auto& line : quote.lines) {
        text += line.surface + ": " + line.finish;
        if (line.product && !line.product->code.empty()) {
            text += " (" + line.product->code + ")";
        }
        if (line.areaM2 > 0) {
            text += ", " + Area(line.areaM2) + " m²";
        }
        if (line.leftOut > 0) {
            text += " (" + Percent(line.leftOut) + " % of it past the horizon left out)";
        }
        // Past this test the code reads both product and takeOff. PriceLine sets a take-off only
        // for a line that has a product, and lines built elsewhere must keep to that.
        if (!line.Priced()) {
            text += line.problem.empty() ? ": no price\n" : ": no price (" + line.problem + ")\n";
            continue;
        }
        const Product& product = *line.product;
        text += ": " + QuantityText(line) + " " +
                UnitWords(product.unit, line.takeOff->quantityMilli) + " x " +
                FormatDecimal(product.priceMinor, quote.minorDigits) + " = " +
                FormatDecimal(line.amountMinor, quote.minorDigits) + " " + quote.currency + "\n";
    }
    // Without a tax rate the subtotal equals the total, so only the total is printed.
    if (quote.taxMillionths) {
        text += "Subtotal: " + FormatDecimal(quote.subtotalMinor, quote.minorDigits) + " " +
                quote.currency + "\n";
        // Four digits turn millionths into percent: 200000 is 20.0000, shown as "20", and 55000 is
        // "5.5".
        text += "Tax " + TrimmedDecimal(*quote.taxMillionths, 4) +
                " %: " + FormatDecimal(quote.taxMinor, quote.minorDigits) + " " + quote.currency +
                "\n";
    }
    // MakeQuote refuses an empty currency, so this serves a Quote that was not built by it.
    if (quote.currency.empty()) {
        return text + "Total: no price\n";
    }
    text += "Total: " + FormatDecimal(quote.totalMinor, quote.minorDigits) + " " + quote.currency;
    text += quote.Complete() ? "\n" : " (some surfaces have no price)\n";
    return text;
}

}  // namespace quote
