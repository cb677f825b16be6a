#include "tools/kitchengen/KitchenProducts.h"

#include <array>
#include <string_view>

#include "kitchen/KitchenCatalogue.h"
#include "quote/Money.h"
#include "quote/ProductText.h"

namespace kitchen::gen {

namespace {

// The surfaces' areas in m², in layer order: 14 fronts of a galley kitchen, a 3.4 m run of
// 600 mm worktop with its returns, and a 3.6 x 4 m floor.
constexpr std::array<double, 3> kAreas = {6.2, 2.45, 14.4};

// What a finish's name says it is made of, and how that material is sold on each surface.
struct Material {
    std::string_view word;  // in the finish's display name
    std::string_view code;
    // Per surface (cabinet fronts, countertop, floor): the price per unit.
    std::array<std::string_view, 3> prices;
};

// Checked in order: a lacquer colour first, so that "Cherry red gloss" is not cherry wood.
constexpr Material kMaterials[] = {
    {"gloss", "LQG", {"84.00", "", ""}},
    {"matt", "LQM", {"79.00", "", ""}},
    {"satin", "LQS", {"81.50", "", ""}},
    {"resin", "RSN", {"", "", "64.90"}},
    {"oak", "OAK", {"118.00", "189.00", "52.90"}},
    {"birch", "BCH", {"96.00", "159.00", "44.50"}},
    {"walnut", "WAL", {"142.00", "229.00", "74.90"}},
    {"cherry", "CHY", {"128.00", "205.00", "63.50"}},
    {"limestone", "LST", {"164.00", "289.00", "58.00"}},
    {"slate", "SLT", {"158.00", "312.00", "49.90"}},
    {"travertine", "TRV", {"171.00", "298.00", "61.40"}},
    {"granite", "GRN", {"176.00", "345.00", "54.90"}},
    {"marble", "MRB", {"219.00", "420.00", "89.00"}},
    {"terracotta", "TRC", {"121.00", "", "38.90"}},
    {"concrete", "CON", {"109.00", "", "46.50"}},
    {"zellige", "ZLG", {"188.00", "", "119.00"}},
    {"terrazzo", "TRZ", {"149.00", "", "72.00"}},
};

const Material& MaterialOf(std::string_view name) {
    for (const Material& material : kMaterials) {
        for (std::size_t i = 0; i + material.word.size() <= name.size(); ++i) {
            bool same = true;
            for (std::size_t j = 0; j < material.word.size() && same; ++j) {
                same = (name[i + j] | 0x20) == material.word[j];
            }
            if (same) {
                return material;
            }
        }
    }
    return kMaterials[0];
}

bool IsWood(const Material& m) {
    return m.code == "OAK" || m.code == "BCH" || m.code == "WAL" || m.code == "CHY";
}

// How a floor finish is laid and boxed: planks of 1200 x 190 mm in boxes of 2.052 m² (nine
// planks); 600 mm square tiles, 1.44 m² a box (four), 3 mm joints; zellige of 100 mm, 0.5 m²
// a box (fifty); terracotta of 300 mm, 1.08 m² a box (twelve); resin poured by the m².
void LayFloor(const Material& material, quote::FinishProduct& finish) {
    quote::Product& product = finish.product;
    if (material.code == "RSN") {
        product.unit = quote::Unit::SquareMetre;
        product.waste = 0.05;
        return;
    }
    product.unit = quote::Unit::Box;
    if (IsWood(material)) {
        finish.lay = {1200, 190, 0, quote::Layout::Third, 0};
        product.boxM2 = 2.052;
    } else if (material.code == "ZLG") {
        finish.lay = {100, 100, 2, quote::Layout::Straight, 0};
        product.boxM2 = 0.5;
    } else if (material.code == "TRC") {
        finish.lay = {300, 300, 4, quote::Layout::Straight, 0};
        product.boxM2 = 1.08;
    } else {
        finish.lay = {600, 600, 3, quote::Layout::Straight, 0};
        product.boxM2 = 1.44;
    }
}

}  // namespace

std::string KitchenProductText() {
    quote::LibraryProducts products;
    products.currency = "EUR";
    products.taxMillionths = 200000;
    const int digits = quote::MinorDigits(products.currency);
    for (std::size_t k = 0; k < kitchen::kLayers.size(); ++k) {
        const kitchen::Layer& layer = *kitchen::kLayers[k];
        products.areas.push_back(quote::SurfaceMeasure{kAreas[k], 0});
        for (int i = 0; i < layer.finishCount; ++i) {
            const kitchen::Finish& finish = layer.finishes[i];
            const Material& material = MaterialOf(finish.displayName);
            quote::FinishProduct entry;
            entry.surface = k;
            entry.thumbnail = std::string(finish.thumbnail);
            const std::string_view price = material.prices[k];
            // A material the shop does not sell for this surface stays without a price.
            if (price.empty()) {
                continue;
            }
            entry.product.code = std::string(k == 0   ? "CF-"
                                             : k == 1 ? "WT-"
                                                      : "FL-") +
                                 std::string(material.code) + "-" + entry.thumbnail;
            entry.product.priceMinor = quote::ParseDecimal(price, digits);
            entry.product.link = "https://shop.tolvar.example/p/" + entry.product.code;
            if (k == 2) {
                LayFloor(material, entry);
            } else {
                // Fronts and worktops are cut to size: sold by the m², with the offcuts of a
                // cut to size (5 %) rather than of a laid pattern.
                entry.product.unit = quote::Unit::SquareMetre;
                entry.product.waste = 0.05;
            }
            products.finishes.push_back(std::move(entry));
        }
    }
    return quote::ProductText(products);
}

}  // namespace kitchen::gen
