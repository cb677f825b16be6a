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

// The currency, its minor digits and the tax rate (null for none); null for a library
// without product data.
nlohmann::json WebQuoteTerms(const SceneLibrary& library);

// The line of finish row on surface, as that surface's entry of the design's quote; null for
// a library without product data.
nlohmann::json WebFinishQuote(const SceneLibrary& library, std::size_t surface, int row);

}  // namespace render
