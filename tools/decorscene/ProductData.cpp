/*
 * Gathers the prices, areas and lays of a scene into one quote::LibraryProducts and has
 * quote::ProductText turn it into text. Surfaces are matched by index across the manifest, the
 * thumbnail names and the measured areas, so the three must have the same order and length.
 */
#include "tools/decorscene/ProductData.h"

#include "quote/ProductText.h"
#include "tools/decorscene/ProductManifest.h"

namespace decorscene {

std::string LibraryProductText(const SceneManifest& manifest,
                               const std::vector<std::vector<std::string>>& thumbnails,
                               const std::vector<MeasuredArea>& measured) {
    if (manifest.currency.empty()) {
        return "";
    }
    quote::LibraryProducts products;
    products.currency = manifest.currency;
    products.taxMillionths = manifest.taxMillionths;
    // Each surface adds an area, even one without products, so that the index k stored with a
    // finish finds its own surface's area.
    for (std::size_t k = 0; k < manifest.surfaces.size(); ++k) {
        const SurfaceSpec& surface = manifest.surfaces[k];
        // A given area is the whole surface, hidden parts included: nothing is left out.
        products.areas.push_back(
            surface.areaM2 ? quote::SurfaceMeasure{*surface.areaM2, 0}
                           : quote::SurfaceMeasure{measured[k].m2, measured[k].LeftOut()});
        for (std::size_t i = 0; i < surface.finishes.size(); ++i) {
            const FinishSpec& finish = surface.finishes[i];
            if (finish.product) {
                products.finishes.push_back({k, thumbnails[k][i], LayOf(finish), *finish.product});
            }
        }
    }
    return quote::ProductText(products);
}

}  // namespace decorscene
