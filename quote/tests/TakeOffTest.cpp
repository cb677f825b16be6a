#include <gtest/gtest.h>

#include <optional>

#include "quote/QuoteErrors.h"
#include "quote/TakeOff.h"

namespace quote {
namespace {

Product Boxed(double boxM2) {
    Product product;
    product.unit = Unit::Box;
    product.boxM2 = boxM2;
    return product;
}

Product ByThe(Unit unit) {
    Product product;
    product.unit = unit;
    return product;
}

Product Paint(int coats, double coverage, double tin, Unit unit = Unit::Litre) {
    Product product;
    product.unit = unit;
    product.coats = coats;
    product.coverageM2PerLitre = coverage;
    product.tinLitres = tin;
    return product;
}

Lay Laid(double w, double h, Layout layout = Layout::Straight, int rotation = 0, double grout = 0) {
    return Lay{w, h, grout, layout, rotation};
}

struct TakeOffCase {
    const char* what;
    double areaM2;
    Lay lay;
    Product product;
    double waste;
    std::optional<std::int64_t> pieces;
    std::optional<std::int64_t> boxes;
    std::optional<std::int64_t> tins;
    std::int64_t quantityMilli;
};

// Each worked out by hand in its comment.
TEST(TakeOffTest, CountsAsATilerOrAPainterWould) {
    const TakeOffCase cases[] = {
        // 10 x 1.1 = 11 m² over 0.09 m² tiles = 122.2, so 123; 1.44 / 0.09 = 16 a box; 123 / 16
        // = 7.7, so 8 boxes.
        {"straight", 10, Laid(300, 300), Boxed(1.44), 0.10, 123, 8, {}, 8000},
        // 20 x 1.1 = 22 m² over 0.36 m² = 61.1, so 62; 4 a box; 15.5, so 16 boxes.
        {"600 square", 20, Laid(600, 600), Boxed(1.44), 0.10, 62, 16, {}, 16000},
        // 5.76 / 1.1 x 1.1 = 5.76 m² = exactly 16 tiles = exactly 4 boxes, not 5.
        {"box boundary", 5.76 / 1.1, Laid(600, 600), Boxed(1.44), 0.10, 16, 4, {}, 4000},
        // 3 x 1.1 = 3.3 m² over 0.02 m² bricks = exactly 165.
        {"half offset",
         3,
         Laid(200, 100, Layout::Half),
         ByThe(Unit::Piece),
         0.10,
         165,
         {},
         {},
         165000},
        {"third offset",
         3,
         Laid(200, 100, Layout::Third),
         ByThe(Unit::Piece),
         0.10,
         165,
         {},
         {},
         165000},
        // 9 x 1.15 = 10.35 m² over 0.09 m² = exactly 115.
        {"45 degrees",
         9,
         Laid(300, 300, Layout::Straight, 45),
         ByThe(Unit::Piece),
         0.15,
         115,
         {},
         {},
         115000},
        {"90 degrees is straight",
         9,
         Laid(300, 300, Layout::Straight, 90),
         ByThe(Unit::Piece),
         0.10,
         110,
         {},
         {},
         110000},
        // 6 x 1.2 = 7.2 m² over 0.06 m² planks = exactly 120.
        {"herringbone",
         6,
         Laid(600, 100, Layout::Herringbone),
         ByThe(Unit::Piece),
         0.20,
         120,
         {},
         {},
         120000},
        // The larger of 15 % and 20 %.
        {"herringbone at 45",
         6,
         Laid(600, 100, Layout::Herringbone, 45),
         ByThe(Unit::Piece),
         0.20,
         120,
         {},
         {},
         120000},
        // Pieces take the grout: 11 m² over 0.303 x 0.303 = 0.091809 m² = 119.8, so 120; the
        // box still holds 1.44 / 0.09 = 16 tiles: 7.5, so 8 boxes.
        {"grout", 10, Laid(300, 300, Layout::Straight, 0, 3), Boxed(1.44), 0.10, 120, 8, {}, 8000},
        // Planks by area, no size: 22 m² over 2.2 m² boxes = exactly 10.
        {"by area", 20, Lay{}, Boxed(2.2), 0.10, {}, 10, {}, 10000},
        // By the m², rounded up to the hundredth: 10.004 x 1.1 = 11.0044, so 11.01.
        {"by the m2", 10.004, Laid(300, 300), ByThe(Unit::SquareMetre), 0.10, 123, {}, {}, 11010},
        // 30 m² x 2 coats / 12 m² a litre = 5 L = exactly 2 tins of 2.5 L.
        {"paint, two coats", 30, Lay{}, Paint(2, 12, 2.5), 0, {}, {}, 2, 5000},
        // 62 / 12 = 5.17 L = 2.07 tins, so 3: 7.5 L sold.
        {"paint, a tin more", 31, Lay{}, Paint(2, 12, 2.5), 0, {}, {}, 3, 7500},
        {"paint by the tin", 31, Lay{}, Paint(2, 12, 2.5, Unit::Piece), 0, {}, {}, 3, 3000},
    };
    for (const auto& c : cases) {
        const TakeOff result = TakeOffFor(c.areaM2, c.lay, c.product);
        EXPECT_DOUBLE_EQ(result.waste, c.waste) << c.what;
        EXPECT_EQ(result.pieces, c.pieces) << c.what;
        EXPECT_EQ(result.boxes, c.boxes) << c.what;
        EXPECT_EQ(result.tins, c.tins) << c.what;
        EXPECT_EQ(result.quantityMilli, c.quantityMilli) << c.what;
    }
}

TEST(TakeOffTest, GivenWasteOverridesTheLayouts) {
    Product product = ByThe(Unit::Piece);
    product.waste = 0.05;
    // 6 x 1.05 = 6.3 m² over 0.06 m² = exactly 105.
    const TakeOff result = TakeOffFor(6, Laid(600, 100, Layout::Herringbone), product);
    EXPECT_DOUBLE_EQ(result.waste, 0.05);
    EXPECT_EQ(result.pieces, 105);
}

TEST(TakeOffTest, RefusesAUnitItCannotCount) {
    EXPECT_THROW(TakeOffFor(10, Lay{}, ByThe(Unit::Box)), EQuoteError);
    EXPECT_THROW(TakeOffFor(10, Lay{}, ByThe(Unit::Piece)), EQuoteError);
    EXPECT_THROW(TakeOffFor(10, Laid(300, 300), ByThe(Unit::Litre)), EQuoteError);
    EXPECT_THROW(TakeOffFor(10, Lay{}, Paint(1, 10, 1, Unit::Box)), EQuoteError);
    // 0.04 m² holds 0.44 of a 0.09 m² tile: no whole one.
    EXPECT_THROW(TakeOffFor(10, Laid(300, 300), Boxed(0.04)), EQuoteError);
}

TEST(WholeUpTest, TakesAMillionthOffAWholeNumberAsThatNumber) {
    EXPECT_EQ(WholeUp(25.0), 25);
    EXPECT_EQ(WholeUp(25.0000009), 25);
    EXPECT_EQ(WholeUp(24.9999991), 25);
    EXPECT_EQ(WholeUp(25.0000011), 26);
    EXPECT_EQ(WholeUp(24.5), 25);
    EXPECT_EQ(WholeUp(0.0), 0);
    EXPECT_THROW(WholeUp(-1), EQuoteError);
    EXPECT_THROW(WholeUp(1e300), EQuoteError);
}

}  // namespace
}  // namespace quote
