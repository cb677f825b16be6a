#pragma once

#include <cstdint>
#include <optional>

#include "quote/Product.h"

// How much of a finish a surface takes, as a tiler or a painter counts it. With a the
// surface's area in m² and w the waste fraction:
//
//     needed  = a x (1 + w)
//     pieces  = ceil(needed / ((W + g)(H + g) / 10^6))        W x H mm pieces, g mm grout
//     per box = round(box / (W H / 10^6))                      tiles a box holds
//     boxes   = ceil(pieces / per box), or ceil(needed / box) without a piece size
//     litres  = a x coats x (1 + w) / coverage,   tins = ceil(litres / tin)
//
// Every ceil first takes a value within a millionth of a whole number as that number, so a
// floor that needs exactly 25 tiles is not sold 26 for the last bit of a double.
namespace quote {

enum class Layout { Straight, Half, Third, Herringbone };

// How a finish is laid: what the take-off needs beyond the product.
struct Lay {
    double widthMm = 0;  // one piece, without grout; 0: no pieces (paint, or sold by area)
    double heightMm = 0;
    double groutMm = 0;
    Layout layout = Layout::Straight;
    int rotation = 0;  // degrees: 0, 45 or 90

    bool HasPieces() const { return widthMm > 0 && heightMm > 0; }

    friend bool operator==(const Lay&, const Lay&) = default;
};

// The waste a lay cuts: 10 % straight, half or third offset; 15 % at 45 degrees; 20 %
// herringbone; the larger where two apply (herringbone at 45 degrees is 20 %).
double LayoutWaste(const Lay& lay);

// x rounded up to a whole number, except that x within 10^-6 of a whole number is that
// number. EQuoteError for a value that is not finite, negative or past 10^15.
std::int64_t WholeUp(double x);

struct TakeOff {
    double waste = 0;  // the fraction applied
    std::optional<std::int64_t> pieces;
    std::optional<std::int64_t> piecesPerBox;
    std::optional<std::int64_t> boxes;
    std::optional<double> litres;  // paint: what the surface takes, before whole tins
    std::optional<std::int64_t> tins;
    // What is sold, in thousandths of the product's unit: boxes or pieces x 1000, m² to the
    // hundredth (rounded up), litres as whole tins x the tin's litres.
    std::int64_t quantityMilli = 0;
};

// The take-off of areaM2 laid as lay with product. EQuoteError naming what is missing when
// the unit cannot be counted: boxes without `box`, pieces without a piece size (or paint
// tins), litres of something that is not paint, a box too small for one piece.
TakeOff TakeOffFor(double areaM2, const Lay& lay, const Product& product);

}  // namespace quote
