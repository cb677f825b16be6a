/*
 * Reads a library's product data and prices a design with it. DesignQuote walks the layers, looks
 * up product and area for each chosen finish and lets PriceLine work out the line. MakeQuote then
 * puts the lines together with the currency and tax, a step left out when there is no product
 * data.
 */
#include "scene/LibraryQuote.h"

#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "scene/SceneErrors.h"

namespace scene {

std::optional<quote::LibraryProducts> ReadLibraryProducts(TzrResourceCollection& library) {
    TzrResourceItem* item = library.FindResource(kProductsResource, kProductsType);
    if (item == nullptr) {
        return std::nullopt;
    }
    // The cast gives null both for an object of another class and for no object at all, so either
    // ends in the error rather than in "no price".
    const auto* lines = dynamic_cast<const TStringList*>(item->ResObject());
    if (lines == nullptr) {
        throw ESceneError("the library's product data does not decode as text");
    }
    return quote::ParseProductText(lines->Lines());
}

quote::Quote DesignQuote(const SceneDescription& description,
                         const quote::LibraryProducts* products, const Design& design) {
    std::vector<quote::QuoteLine> lines;
    // Layers that the design or the description lacks are ignored, which keeps the index into
    // surfaces within range.
    const int layers = std::min(design.LayerCount(), static_cast<int>(description.surfaces.size()));
    for (int layer = 0; layer < layers; ++layer) {
        const std::optional<int> row = design.Choice(layer);
        const SurfaceDescription& surface = description.surfaces[static_cast<std::size_t>(layer)];
        // A surface as pictured, or a row outside the finishes, gets no line at all, not a line
        // without a price.
        if (!row || *row < 0 || static_cast<std::size_t>(*row) >= surface.finishes.size()) {
            continue;
        }
        const FinishDescription& finish = surface.finishes[static_cast<std::size_t>(*row)];
        const auto index = static_cast<std::size_t>(layer);
        // Products are found by the surface's index and the thumbnail's name, so changing a
        // finish's display name does not lose its price.
        const quote::FinishProduct* product =
            products ? products->Find(index, finish.thumbnail.name) : nullptr;
        const quote::SurfaceMeasure* area = products ? products->Area(index) : nullptr;
        const std::string& surfaceName =
            surface.displayName.empty() ? surface.tabName : surface.displayName;
        quote::QuoteLine line =
            quote::PriceLine(surfaceName, finish.ShownName(), area ? area->m2 : 0,
                             area ? area->leftOut : 0, product ? product->lay : quote::Lay{},
                             product && area ? std::optional(product->product) : std::nullopt);
        // PriceLine was given no product here, as it needs the area as well. The product is put
        // back so that the line still tells what is sold, and the problem names the missing area
        // instead.
        if (product && !area) {
            line.product = product->product;
            line.problem = "the surface's area is not known";
        }
        lines.push_back(std::move(line));
    }
    if (products == nullptr) {
        quote::Quote quote;
        quote.lines = std::move(lines);
        return quote;
    }
    return quote::MakeQuote(products->currency, products->taxMillionths, std::move(lines));
}

}  // namespace scene
