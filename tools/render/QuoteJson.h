#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "quote/Quote.h"

namespace render {

// A design's quote as JSON, what `decorrender quote --json` prints and the web export
// embeds:
//
//     {"design": "c14-t4-f04", "currency": "EUR", "complete": true,
//      "surfaces": [{"surface": "Floor", "finish": "Cream limestone tiles",
//                    "code": "FL-LST-f6", "link": "https://...", "area_m2": 14.4,
//                    "left_out": 0, "waste": 0.1, "pieces": 44, "boxes": 11, "tins": null,
//                    "quantity": 11, "unit": "box", "price": "58.00", "price_minor": 5800,
//                    "amount": "638.00", "amount_minor": 63800, "problem": null}, ...],
//      "subtotal": "638.00", "subtotal_minor": 63800, "tax_rate": "0.2",
//      "tax": "127.60", "tax_minor": 12760, "total": "765.60", "total_minor": 76560}
//
// Amounts are decimal strings with exactly the currency's minor digits beside their integer
// minor units; a surface without a price has null for its code, quantity, unit, price and
// amount, and a library without product data null for the currency and every sum. Areas are
// m² to 0.0001, quantities in their unit (7.5 litres).
std::string QuoteJson(const quote::Quote& quote, const std::string& designCode);

// One surface's entry of those "surfaces", amounts in minorDigits digits.
nlohmann::ordered_json QuoteLineJson(const quote::QuoteLine& line, int minorDigits);

}  // namespace render
