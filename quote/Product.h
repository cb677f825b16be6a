#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a shop sells a finish as: its product code, its price per unit and the pack sizes the
// take-off (TakeOff.h) counts in. Kept beside a finish in the library (ProductText.h).
namespace quote {

enum class Unit { SquareMetre, Box, Piece, Litre };

struct Product {
    std::string code;             // the shop's product code; may be empty
    std::int64_t priceMinor = 0;  // per unit, in the currency's minor units
    Unit unit = Unit::SquareMetre;
    double boxM2 = 0;               // m² a box covers (tiles and planks by the box); 0: none
    double coverageM2PerLitre = 0;  // paint; 0: not paint
    int coats = 1;                  // paint
    double tinLitres = 1;           // paint: sold in whole tins of this many litres
    std::optional<double> waste;    // a fraction overriding the layout's
    std::string link;               // the product's page, http or https; may be empty

    bool IsPaint() const { return coverageM2PerLitre > 0; }

    friend bool operator==(const Product&, const Product&) = default;
};

// "m2", "box", "piece", "litre": the names the manifest and the library write.
std::string_view UnitName(Unit unit);
// The unit named so; nullopt for any other text.
std::optional<Unit> UnitNamed(std::string_view name);

// True for a link the programs may show and open: "http://" or "https://" and a host, no
// space or control character.
bool IsWebLink(std::string_view link);

}  // namespace quote
