/*
 * Reads the price and quantity keys of an already parsed manifest into the SceneManifest built
 * from the same TOML tree. ReadProductData takes the currency first, since its minor digits decide
 * how prices are read, then the tax, and then walks surfaces and finishes in step with the tree.
 * The checks run through Keys, which reads a value and throws EManifestError with its line, column
 * and full key. A product is stored in its finish once it has passed every check.
 */
#include "tools/decorscene/ProductManifest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "quote/Money.h"
#include "quote/QuoteErrors.h"
#include "tools/decorscene/DecorSceneErrors.h"

namespace decorscene {

namespace {

constexpr double kMaxSquareMetres = 1.0e6;

// Where a key of the manifest stands, and errors that name it.
struct Keys {
    // References, not copies: the file name and text must outlive this object, and the text must
    // be the one the nodes were parsed from, or Written would look in the wrong place.
    const std::string& file;
    const std::string& text;

    ManifestPlace At(const toml::node& node, const std::string& key) const {
        const auto& begin = node.source().begin;
        return {file, static_cast<int>(begin.line), static_cast<int>(begin.column), key};
    }
    [[noreturn]] void Fail(const toml::node& node, const std::string& key,
                           const std::string& what) const {
        throw EManifestError(At(node, key).Say(what));
    }

    // The characters a number was written with: from its line and column (counted in
    // characters, not bytes) on, as far as a TOML number reaches.
    std::string Written(const toml::node& node) const {
        const auto& begin = node.source().begin;
        std::size_t at = 0;
        for (std::size_t line = 1; line < begin.line && at != std::string::npos; ++line) {
            at = text.find('\n', at);
            at = at == std::string::npos ? at : at + 1;
        }
        for (std::size_t column = 1; column < begin.column && at < text.size(); ++column) {
            // Past one UTF-8 character: its lead byte and its continuation bytes.
            ++at;
            // Continuation bytes have the form 10xxxxxx. Without skipping them, a letter such as é
            // earlier on the line would put the offset one byte short.
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
                ++at;
            }
        }
        std::string written;
        while (at < text.size() &&
               std::string_view("0123456789+-._eE").find(text[at]) != std::string_view::npos) {
            written += text[at++];
        }
        return written;
    }

    // A decimal in units of 10^-digits, from a number or a text in quotes, at least 0.
    std::int64_t Decimal(const toml::node& node, const std::string& key, int digits) const {
        // A number's digits are taken from the manifest's text, because TOML has already turned
        // the node into a double or an integer. A text in quotes holds its digits already.
        const bool number = node.is_integer() || node.is_floating_point();
        if (!number && !node.is_string()) {
            Fail(node, key, "must be a decimal number");
        }
        const std::string written = number ? Written(node) : node.as_string()->get();
        std::int64_t units = 0;
        try {
            units = quote::ParseDecimal(written, digits);
        } catch (const EQuoteError& error) {
            Fail(node, key, error.Message());
        }
        // What was read from the text is the number TOML read, to within the rounding:
        // a hexadecimal integer or a reading gone astray would not be.
        if (number) {
            // For 0x10 the reading stops at the x and gives 0, while TOML's value is 16, so it is
            // refused. For 19.99 with two digits, 1999 / 100 agrees. The allowance is half a unit
            // plus a small share of the value for the double's own rounding.
            const double value = *node.value<double>();
            const double scale = static_cast<double>(quote::PowerOfTen(digits));
            if (std::fabs(static_cast<double>(units) / scale - value) >
                0.5 / scale + 1e-9 * std::fabs(value)) {
                Fail(node, key, "must be written as a decimal number");
            }
        }
        if (units < 0) {
            Fail(node, key, "must not be negative, not " + written);
        }
        return units;
    }

    // Reads a measure that may be a double, unlike a price. With lowExcluded the lower bound
    // itself is refused, so a box of 0 fails while a waste of 0 passes.
    double Number(const toml::node& node, const std::string& key, double low, double high,
                  bool lowExcluded) const {
        const std::optional<double> value = node.value<double>();
        if (!value || !node.is_number()) {
            Fail(node, key, "must be a number");
        }
        // The finite test is needed for NaN, which compares false with both bounds and would
        // otherwise pass.
        if (!std::isfinite(*value) || *value < low || (lowExcluded && *value <= low) ||
            *value > high) {
            Fail(node, key,
                 std::string(lowExcluded ? "must be more than " : "must be from ") +
                     std::to_string(low) + (lowExcluded ? " and at most " : " to ") +
                     std::to_string(high));
        }
        return *value;
    }

    // TOML strings can bring in tabs and line breaks through escapes or the multi-line form, so
    // the parsed value is searched, not the source text.
    std::string Text(const toml::node& node, const std::string& key) const {
        if (!node.is_string()) {
            Fail(node, key, "must be a text in quotes");
        }
        const std::string value = node.as_string()->get();
        if (value.find_first_of("\t\r\n") != std::string::npos) {
            Fail(node, key, "must not hold tabs or line breaks");
        }
        return value;
    }
};

// The prefix ends with a dot, as in "surface[1].finish[2].product.", so that a key's name can be
// added to it directly. A minorDigits below 0 means the manifest has no currency.
quote::Product ReadProduct(const Keys& keys, const toml::table& table, const std::string& prefix,
                           const FinishSpec& finish, int minorDigits) {
    static constexpr const char* kKnown[] = {"code",  "price", "unit",  "box", "coverage",
                                             "coats", "tin",   "waste", "link"};
    // Unknown keys are refused before the known ones are read, so a misspelt optional key is
    // reported instead of being silently dropped.
    for (auto&& [key, value] : table) {
        const std::string name(key.str());
        if (std::find(std::begin(kKnown), std::end(kKnown), name) == std::end(kKnown)) {
            keys.Fail(value, prefix + name, "unknown key");
        }
    }
    // A missing key has no place of its own, so the error points at the product table. The prefix
    // loses its last dot there to name that table.
    const auto require = [&](const char* key) -> const toml::node& {
        const toml::node* node = table.get(key);
        if (node == nullptr) {
            throw EManifestError(keys.At(table, prefix.substr(0, prefix.size() - 1))
                                     .Say("the key " + prefix + key + " is missing"));
        }
        return *node;
    };
    quote::Product product;
    if (const toml::node* node = table.get("code")) {
        product.code = keys.Text(*node, prefix + "code");
    }
    const toml::node& price = require("price");
    if (minorDigits < 0) {
        keys.Fail(price, prefix + "price",
                  "a price needs the manifest's currency: add currency = \"EUR\" (its ISO 4217 "
                  "code) at the top");
    }
    // With two minor digits, 24.90 is stored as 2490.
    product.priceMinor = keys.Decimal(price, prefix + "price", minorDigits);
    const toml::node& unit = require("unit");
    const std::string unitName = keys.Text(unit, prefix + "unit");
    const auto named = quote::UnitNamed(unitName);
    if (!named) {
        keys.Fail(unit, prefix + "unit",
                  "must be \"m2\", \"box\", \"piece\" or \"litre\", not \"" + unitName + "\"");
    }
    product.unit = *named;
    if (const toml::node* node = table.get("box")) {
        product.boxM2 = keys.Number(*node, prefix + "box", 0, kMaxSquareMetres, true);
    }
    if (const toml::node* node = table.get("coverage")) {
        if (!finish.colour) {
            keys.Fail(*node, prefix + "coverage", "is for paint, a colour finish");
        }
        product.coverageM2PerLitre =
            keys.Number(*node, prefix + "coverage", 0, kMaxSquareMetres, true);
    }
    // Both keys describe paint, and since coverage is refused above for a finish without a colour,
    // this test also keeps them off swatch finishes.
    for (const char* paintKey : {"coats", "tin"}) {
        if (const toml::node* node = table.get(paintKey); node && !table.get("coverage")) {
            keys.Fail(*node, prefix + paintKey, "goes with coverage (m² a litre of paint covers)");
        }
    }
    if (const toml::node* node = table.get("coats")) {
        if (!node->is_integer() || node->as_integer()->get() < 1 ||
            node->as_integer()->get() > 20) {
            keys.Fail(*node, prefix + "coats", "must be a whole number from 1 to 20");
        }
        product.coats = static_cast<int>(node->as_integer()->get());
    }
    if (const toml::node* node = table.get("tin")) {
        product.tinLitres = keys.Number(*node, prefix + "tin", 0, 10000, true);
    }
    if (const toml::node* node = table.get("waste")) {
        product.waste = keys.Number(*node, prefix + "waste", 0, 1, false);
    }
    if (const toml::node* node = table.get("link")) {
        product.link = keys.Text(*node, prefix + "link");
        if (!quote::IsWebLink(product.link)) {
            keys.Fail(*node, prefix + "link",
                      "must be a web address, http:// or https://, not \"" + product.link + "\"");
        }
    }
    // The finish can be counted in its unit: tried on one square metre.
    try {
        // The result is thrown away; what counts is whether the take-off raises an error for this
        // unit and lay. It runs last because it needs the filled product, and the unit is the key
        // blamed.
        quote::TakeOffFor(1.0, LayOf(finish), product);
    } catch (const EQuoteError& error) {
        keys.Fail(unit, prefix + "unit", error.Message());
    }
    return product;
}

// The node at root[key] as a table array's i-th table, or null.
const toml::table* Nth(const toml::table& table, const char* key, std::size_t i) {
    // Null when the key is missing, is not an array, has fewer tables than asked for, or holds
    // something other than a table at i.
    const toml::array* array = table.get_as<toml::array>(key);
    return array != nullptr && i < array->size() ? array->get(i)->as_table() : nullptr;
}

}  // namespace

quote::Lay LayOf(const FinishSpec& finish) {
    if (finish.colour) {
        return {};
    }
    // Indexed by the value of decorscene::Layout, so the entries must stand in that enum's order,
    // with one for each enumerator. A layout added there needs its counterpart here.
    const quote::Layout layouts[] = {quote::Layout::Straight, quote::Layout::Half,
                                     quote::Layout::Third, quote::Layout::Herringbone};
    return {finish.widthMm, finish.heightMm, finish.groutMm,
            layouts[static_cast<std::size_t>(finish.layout)], finish.rotation};
}

void ReadProductData(const toml::table& root, const std::string& text, const std::string& fileName,
                     SceneManifest& manifest) {
    const Keys keys{fileName, text};
    // Stays at -1 without a currency, which ReadProduct takes as the reason to refuse a price.
    int minorDigits = -1;
    if (const toml::node* node = root.get("currency")) {
        manifest.currency = keys.Text(*node, "currency");
        try {
            minorDigits = quote::MinorDigits(manifest.currency);
        } catch (const EQuoteError& error) {
            keys.Fail(*node, "currency", error.Message());
        }
    }
    if (const toml::node* node = root.get("tax")) {
        manifest.taxMillionths = keys.Decimal(*node, "tax", kTaxDigits);
        // The tax is counted in units of 10^-kTaxDigits, so this power of ten is exactly 1.
        // Decimal has already refused a negative one.
        if (*manifest.taxMillionths > quote::PowerOfTen(kTaxDigits)) {
            keys.Fail(*node, "tax", "must be a fraction from 0 to 1 (0.2 for 20 %)");
        }
    }
    for (std::size_t i = 0; i < manifest.surfaces.size(); ++i) {
        // The pointer is used without a null test: index i must mean the same surface in the tree
        // and in the manifest, which holds when ParseSceneManifest read them from this root. The
        // same goes for the finishes below.
        const toml::table* surface = Nth(root, "surface", i);
        SurfaceSpec& spec = manifest.surfaces[i];
        // Errors count surfaces and finishes from 1, while the loops count from 0.
        const std::string surfaceKey = "surface[" + std::to_string(i + 1) + "].";
        if (const toml::node* node = surface->get("area")) {
            spec.areaM2 = keys.Number(*node, surfaceKey + "area", 0, kMaxSquareMetres, true);
        }
        for (std::size_t j = 0; j < spec.finishes.size(); ++j) {
            const toml::table* finish = Nth(*surface, "finish", j);
            const toml::node* product = finish->get("product");
            if (product == nullptr) {
                continue;
            }
            const std::string key = surfaceKey + "finish[" + std::to_string(j + 1) + "].product";
            if (!product->is_table()) {
                keys.Fail(*product, key, "must be a table, [surface.finish.product]");
            }
            spec.finishes[j].product =
                ReadProduct(keys, *product->as_table(), key + ".", spec.finishes[j], minorDigits);
        }
    }
}

}  // namespace decorscene
