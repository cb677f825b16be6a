/*
 * Turns a quote into JSON, one object per surface from QuoteLineJson and the sums around them in
 * QuoteJson. Keys stay in place when a value is missing and hold null, so a reader finds the same
 * set in each quote.
 */
#include "tools/render/QuoteJson.h"

#include <cmath>

#include "quote/Money.h"

namespace render {

namespace {

// Keys in the order they are documented, not sorted.
using json = nlohmann::ordered_json;

json Optional(const std::optional<std::int64_t>& value) {
    return value ? json(*value) : json(nullptr);
}

// Rounds to the nearest multiple of step: 14.40004 with a step of 1e-4 is 144000.4 steps, so
// 144000, which gives 14.4.
double Rounded(double value, double step) {
    return std::round(value / step) * step;
}

}  // namespace

nlohmann::ordered_json QuoteLineJson(const quote::QuoteLine& line, int digits) {
    json out = {
        {"surface", line.surface},
        {"finish", line.finish},
        {"area_m2", Rounded(line.areaM2, 1e-4)},
        {"left_out", Rounded(line.leftOut, 1e-4)},
    };
    const quote::Product* product = line.product ? &*line.product : nullptr;
    // An empty code or link becomes null too, not an empty string.
    out["code"] = product && !product->code.empty() ? json(product->code) : json(nullptr);
    out["link"] = product && !product->link.empty() ? json(product->link) : json(nullptr);
    const quote::TakeOff* takeOff = line.takeOff ? &*line.takeOff : nullptr;
    out["waste"] = takeOff ? json(takeOff->waste) : json(nullptr);
    out["pieces"] = takeOff ? Optional(takeOff->pieces) : json(nullptr);
    out["boxes"] = takeOff ? Optional(takeOff->boxes) : json(nullptr);
    out["tins"] = takeOff ? Optional(takeOff->tins) : json(nullptr);
    // A line with a take-off must have its product as well, since the unit and price are read from
    // it here.
    if (takeOff) {
        const std::int64_t milli = takeOff->quantityMilli;
        // Whole quantities go out as integers: 11000 thousandths give 11, and 7500 give 7.5.
        out["quantity"] = milli % 1000 == 0 ? json(milli / 1000) : json(double(milli) / 1000);
        out["unit"] = std::string(quote::UnitName(product->unit));
        out["price"] = quote::FormatDecimal(product->priceMinor, digits);
        out["price_minor"] = product->priceMinor;
        out["amount"] = quote::FormatDecimal(line.amountMinor, digits);
        out["amount_minor"] = line.amountMinor;
    } else {
        // These are the keys set in the branch above; one added there belongs here too.
        for (const char* key :
             {"quantity", "unit", "price", "price_minor", "amount", "amount_minor"}) {
            out[key] = nullptr;
        }
    }
    out["problem"] = line.problem.empty() ? json(nullptr) : json(line.problem);
    return out;
}

std::string QuoteJson(const quote::Quote& quote, const std::string& designCode) {
    // An empty currency marks a library without product data; complete is then false and the sums
    // are null.
    const bool priced = !quote.currency.empty();
    const int digits = quote.minorDigits;
    json out = {{"design", designCode},
                {"currency", priced ? json(quote.currency) : json(nullptr)},
                {"complete", priced && quote.Complete()}};
    json surfaces = json::array();
    for (const quote::QuoteLine& line : quote.lines) {
        surfaces.push_back(QuoteLineJson(line, digits));
    }
    out["surfaces"] = std::move(surfaces);
    // Writes each sum twice, as a decimal string and under the key with _minor as the integer it
    // came from.
    const auto money = [&](const char* key, std::int64_t minor) {
        out[key] = priced ? json(quote::FormatDecimal(minor, digits)) : json(nullptr);
        out[std::string(key) + "_minor"] = priced ? json(minor) : json(nullptr);
    };
    money("subtotal", quote.subtotalMinor);
    // The rate is held in millionths, hence 6 digits whatever the currency's are: 200000 stands
    // for 0.2.
    out["tax_rate"] =
        quote.taxMillionths ? json(quote::FormatDecimal(*quote.taxMillionths, 6)) : json(nullptr);
    money("tax", quote.taxMinor);
    money("total", quote.totalMinor);
    return out.dump(2) + "\n";
}

}  // namespace render
