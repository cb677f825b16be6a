#pragma once

#include <optional>
#include <string_view>

#include "quote/ProductText.h"
#include "quote/Quote.h"
#include "scene/Design.h"
#include "scene/SceneDescription.h"

class TzrResourceCollection;

// What a design costs, from the library alone: its product data (resource "products",
// type "txt", quote/ProductText.h) holds each surface's area and what each finish is sold
// as, so the programs that show a design need no geometry to price it.
namespace scene {

inline constexpr std::string_view kProductsResource = "products";
inline constexpr std::string_view kProductsType = "txt";

// The library's product data; none when it has none, which every program shows as "no
// price". EQuoteError naming the line when the text does not parse; the library's own
// errors in reading it pass through.
std::optional<quote::LibraryProducts> ReadLibraryProducts(TzrResourceCollection& library);

// The quote of design: a line for each surface with a finish chosen, in layer order,
// priced from products (none: every line without a price, and no currency). A finish
// without product data, or on a surface whose area is not known, has no price.
quote::Quote DesignQuote(const SceneDescription& description,
                         const quote::LibraryProducts* products, const Design& design);

}  // namespace scene
