/*
 * Turns a library's product data into the JSON that designs are priced from: terms for the whole
 * library, then a quote line and a product entry per finish. The terms and lines are read off
 * quotes that scene::DesignQuote makes for throwaway designs, while the product entry comes
 * straight from the product data.
 */
#include "tools/render/WebQuote.h"

#include "quote/Money.h"
#include "scene/LibraryQuote.h"
#include "tools/render/QuoteJson.h"

namespace render {

nlohmann::json WebQuoteTerms(const SceneLibrary& library) {
    const quote::LibraryProducts* products = library.Products();
    if (products == nullptr) {
        return nullptr;
    }
    // The sums are the quote module's own: an empty design's quote gives the currency's digits.
    const quote::Quote empty = scene::DesignQuote(
        library.Description(), products, Design(static_cast<int>(library.Surfaces().size())));
    // The test is for a rate being present, so a rate of 0 stays 0 and only a missing one becomes
    // null.
    return {{"currency", empty.currency},
            {"minorDigits", empty.minorDigits},
            {"taxMillionths", products->taxMillionths ? nlohmann::json(*products->taxMillionths)
                                                      : nlohmann::json(nullptr)}};
}

nlohmann::json WebFinishQuote(const SceneLibrary& library, std::size_t surface, int row) {
    const quote::LibraryProducts* products = library.Products();
    if (products == nullptr) {
        return nullptr;
    }
    Design design(static_cast<int>(library.Surfaces().size()));
    design.Choose(static_cast<int>(surface), row);
    // Only one surface has a finish chosen, so its line is taken as the first whatever the
    // surface's index; at() throws if the quote has no lines.
    const quote::Quote quote = scene::DesignQuote(library.Description(), products, design);
    return nlohmann::json(QuoteLineJson(quote.lines.at(0), quote.minorDigits));
}

nlohmann::json WebFinishProduct(const SceneLibrary& library, std::size_t surface, int row) {
    const quote::LibraryProducts* products = library.Products();
    if (products == nullptr) {
        return nullptr;
    }
    // A negative row casts to a huge index, so at() throws for it too.
    const scene::FinishDescription& finish =
        library.Description().surfaces.at(surface).finishes.at(static_cast<std::size_t>(row));
    // Products are keyed by surface and thumbnail name, not by row.
    const quote::FinishProduct* sold = products->Find(surface, finish.thumbnail.name);
    if (sold == nullptr) {
        return nullptr;
    }
    const quote::Product& p = sold->product;
    const auto optional = [](const std::string& text) {
        return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
    };
    return {{"code", optional(p.code)},
            {"link", optional(p.link)},
            {"price", quote::FormatDecimal(p.priceMinor, quote::MinorDigits(products->currency))},
            {"price_minor", p.priceMinor},
            {"unit", std::string(quote::UnitName(p.unit))}};
}

}  // namespace render
