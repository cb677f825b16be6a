#pragma once

#include <string>

#include "tools/render/Combinations.h"
#include "tools/render/ShareNames.h"

namespace render {

// One quote line per design of a run of every design, so that a shop can sort its
// catalogue by price: FOLDER/quotes.csv (quotes-K-of-N.csv for share K of N), in
// combination order, no header, one row per combination of range:
//
//     c14-t4-f04,EUR,1533.12,153312,1
//
// the design's code, the currency, the total as a decimal with the currency's minor digits
// and in minor units, and 1 when every surface has a price (0 when the total leaves some
// out). A library without product data gives the code and empty fields. Written whole or not
// at all (WriteWholeFile).
void WriteQuoteList(const std::string& folder, const Share& share, const SceneLibrary& library,
                    const Combinations& combinations, const IndexRange& range);

}  // namespace render
