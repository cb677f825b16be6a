#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "tools/render/SceneLibrary.h"

namespace render {

// What the web site's page prices a design with. A surface's line of a quote depends on its
// finish alone (quote/Quote.h), so scene.json carries each finish's line and the page adds
// up the lines of the design on show and the tax on their sum, exactly in minor units:
//
//     "quote": {"currency": "EUR", "minorDigits": 2, "taxMillionths": 200000}
//     per finish "quote": {...}, as `decorrender quote --json` gives a surface (QuoteJson.h)
//     per finish "product": {"code": "TL-6060", "link": "https://...", "price": "39.90",
//                            "price_minor": 3990, "unit": "box"}, for its picker

// The currency, its minor digits and the tax rate (null for none); null for a library
// without product data.
nlohmann::json WebQuoteTerms(const SceneLibrary& library);

// The line of finish row on surface, as that surface's entry of the design's quote; null for
// a library without product data.
nlohmann::json WebFinishQuote(const SceneLibrary& library, std::size_t surface, int row);

// What finish row of surface is sold as, whatever the surface's area: its code and link
// (null when the product data gives none), its price per unit in the currency's minor
// digits and its unit (quote/Product.h's names); null for a finish without product data.
nlohmann::json WebFinishProduct(const SceneLibrary& library, std::size_t surface, int row);

}  // namespace render
