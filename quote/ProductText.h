#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quote/Product.h"
#include "quote/TakeOff.h"

// A library's product data (resource "products", type "txt"; scene/README.md has the
// format): the currency and tax, each surface's area, and per finish what the shop sells it
// as and how it is laid. Fields are separated by one TAB; blank lines and lines starting
// with "#" are skipped:
//
//     decorsuite products 1
//     currency  EUR
//     tax       0.2
//     area      1   23.456   0           surface, m², share of its mask left out
//     finish    1   f1                   surface and thumbnail; the lines below are its own
//     lay       600 600 3 straight 0     piece W and H mm, grout mm, layout, rotation
//     code      TL-6060
//     price     24.91                    in the currency's minor digits
//     unit      box
//     box       1.44
//     link      https://shop.example/tl-6060
namespace quote {

inline constexpr const char* kProductTextHeader = "decorsuite products 1";

struct SurfaceMeasure {
    double m2 = 0;
    double leftOut = 0;  // the share of the mask past the horizon, 0 to 1

    friend bool operator==(const SurfaceMeasure&, const SurfaceMeasure&) = default;
};

struct FinishProduct {
    std::size_t surface = 0;  // from 0, in layer order
    std::string thumbnail;    // the finish's thumbnail name: its part of a design code
    Lay lay;
    Product product;

    friend bool operator==(const FinishProduct&, const FinishProduct&) = default;
};

struct LibraryProducts {
    std::string currency;  // ISO 4217
    std::optional<std::int64_t> taxMillionths;
    std::vector<std::optional<SurfaceMeasure>> areas;  // by surface; none: not known
    std::vector<FinishProduct> finishes;

    // The product data of a surface's finish, or null.
    const FinishProduct* Find(std::size_t surface, const std::string& thumbnail) const;
    // The area of a surface, or null.
    const SurfaceMeasure* Area(std::size_t surface) const;

    friend bool operator==(const LibraryProducts&, const LibraryProducts&) = default;
};

// Reads the lines. EQuoteError naming the line ("products text, line 4: ...") for a missing
// header, an unknown keyword, a missing or extra field, a number that is no number or out of
// range (a negative price, an area past 10^6 m², a share past 1), an unknown currency or unit,
// a link that is not http or https, a finish line without price or unit, a product line
// before any finish line, and a surface or finish given twice. Surfaces are numbered 1 to 8.
LibraryProducts ParseProductText(const std::vector<std::string>& lines);

// The text of products, lines ended by CR LF, as ParseProductText reads it back (areas to
// a millionth of a m²). EQuoteError for a name holding a TAB or a line break.
std::string ProductText(const LibraryProducts& products);

}  // namespace quote
