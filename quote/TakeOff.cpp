/*
 * Works out how much of a product a surface needs and expresses it in the unit the product is sold
 * by. TakeOffFor handles paint first and returns from there; everything else gets waste added,
 * then pieces, then boxes, each step using the one before. WholeUp does the rounding up and
 * rejects values that cannot be counted. The outcome that pricing uses is quantityMilli, in
 * thousandths of the unit.
 */
#include "quote/TakeOff.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "quote/Money.h"
#include "quote/QuoteErrors.h"

namespace quote {
namespace {

constexpr double kWholeTolerance = 1e-6;
// Low enough that a double still holds every whole number up to it exactly and the cast to 64 bits
// cannot overflow.
constexpr double kMaxQuantity = 1e15;

std::string Unnamed(Unit unit) {
    return std::string(UnitName(unit));
}

}  // namespace

double LayoutWaste(const Lay& lay) {
    double waste = 0.10;  // straight, half and third offsets alike
    if (lay.rotation == 45) {
        waste = std::max(waste, 0.15);
    }
    if (lay.layout == Layout::Herringbone) {
        waste = std::max(waste, 0.20);
    }
    return waste;
}

std::int64_t WholeUp(double x) {
    // Checked before any cast, because converting a NaN or an oversized double to an integer is
    // undefined.
    if (!std::isfinite(x) || x < 0 || x > kMaxQuantity) {
        throw EQuoteError("a quantity of " + std::to_string(x) + " cannot be counted");
    }
    const double nearest = std::nearbyint(x);
    // 25.0000004 gives 25, while 25.01 goes on to ceil and gives 26.
    if (std::fabs(x - nearest) <= kWholeTolerance) {
        return static_cast<std::int64_t>(nearest);
    }
    return static_cast<std::int64_t>(std::ceil(x));
}

TakeOff TakeOffFor(double areaM2, const Lay& lay, const Product& product) {
    TakeOff result;
    if (product.IsPaint()) {
        // Paint has no cutting waste, so without a waste of its own it gets 0 and not LayoutWaste.
        result.waste = product.waste.value_or(0.0);
        // For 30 m², 2 coats, 10 % waste and 10 m² per litre this is 6.6 litres. Tins of 2.5
        // litres make 2.64, so 3 tins, sold as 7500 thousandths by the litre or 3000 by the piece.
        const double litres =
            areaM2 * product.coats * (1 + result.waste) / product.coverageM2PerLitre;
        result.litres = litres;
        result.tins = WholeUp(litres / product.tinLitres);
        switch (product.unit) {
            case Unit::Litre:
                result.quantityMilli =
                    MultiplyChecked(*result.tins, std::llround(product.tinLitres * 1000));
                return result;
            case Unit::Piece:
                result.quantityMilli = MultiplyChecked(*result.tins, 1000);
                return result;
            case Unit::SquareMetre:
                // By the m², paint is counted as area times coats; waste and whole tins do not
                // enter.
                result.quantityMilli = WholeUp(areaM2 * product.coats * 100) * 10;
                return result;
            case Unit::Box:
                break;
        }
        throw EQuoteError(
            "paint is sold by the litre or the tin (\"litre\" or \"piece\"), "
            "not by the " +
            Unnamed(product.unit));
    }

    result.waste = product.waste.value_or(LayoutWaste(lay));
    const double needed = areaM2 * (1 + result.waste);
    if (lay.HasPieces()) {
        // Each piece covers its face plus one joint each way: 600 x 600 mm with 3 mm grout covers
        // 0.363609 m². Needing 11 m² then takes 30.25, so 31 pieces.
        const double pieceM2 = (lay.widthMm + lay.groutMm) * (lay.heightMm + lay.groutMm) / 1e6;
        result.pieces = WholeUp(needed / pieceM2);
    }
    if (product.boxM2 > 0) {
        if (result.pieces) {
            const double tileM2 = lay.widthMm * lay.heightMm / 1e6;
            // Measured without grout, as a box holds bare tiles: 1.44 / 0.36 is 4. Rounding to
            // nearest absorbs a box area printed with few decimals.
            const std::int64_t perBox = std::llround(product.boxM2 / tileM2);
            // Also keeps the division below from dividing by zero.
            if (perBox < 1) {
                throw EQuoteError("a box of " + std::to_string(product.boxM2) +
                                  " m² holds no whole piece");
            }
            result.piecesPerBox = perBox;
            // Integer division rounded up: 31 pieces at 4 per box is 34 / 4, so 8 boxes.
            result.boxes = (*result.pieces + perBox - 1) / perBox;
        } else {
            result.boxes = WholeUp(needed / product.boxM2);
        }
    }
    switch (product.unit) {
        case Unit::SquareMetre:
            // Rounds up to the hundredth of a m², then scales to thousandths: 23.456 becomes 2346
            // and then 23460.
            result.quantityMilli = WholeUp(needed * 100) * 10;
            break;
        case Unit::Box:
            if (!result.boxes) {
                throw EQuoteError("sold by the box, but the box's m² is not given");
            }
            result.quantityMilli = MultiplyChecked(*result.boxes, 1000);
            break;
        case Unit::Piece:
            if (!result.pieces) {
                throw EQuoteError("sold by the piece, but the piece's size is not known");
            }
            result.quantityMilli = MultiplyChecked(*result.pieces, 1000);
            break;
        case Unit::Litre:
            throw EQuoteError("sold by the litre, but no coverage (m² per litre) is given");
    }
    return result;
}

}  // namespace quote
