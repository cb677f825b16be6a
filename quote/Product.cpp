/*
 * Converts units to and from their written names by position in one table, and checks the form of
 * a product's link.
 */
#include "quote/Product.h"

#include <array>

namespace quote {
namespace {

// Must keep the order of Unit's enumerators, whose values index it.
constexpr std::array<std::string_view, 4> kUnitNames{"m2", "box", "piece", "litre"};

}  // namespace

std::string_view UnitName(Unit unit) {
    return kUnitNames[static_cast<std::size_t>(unit)];
}

std::optional<Unit> UnitNamed(std::string_view name) {
    for (std::size_t i = 0; i < kUnitNames.size(); ++i) {
        if (kUnitNames[i] == name) {
            return static_cast<Unit>(i);
        }
    }
    return std::nullopt;
}

bool IsWebLink(std::string_view link) {
    std::string_view rest;
    if (link.starts_with("https://")) {
        rest = link.substr(8);
    } else if (link.starts_with("http://")) {
        rest = link.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') {
        return false;
    }
    for (const char c : rest) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace quote
