#include "decorview/ZoomBounds.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace {

TEST(ZoomBounds, SeventyPercentInTheImageFrame) {
    struct Case {
        int width, height;
        TRect expected;
    };
    const Case cases[] = {
        {640, 480, Bounds(99, 73, 448, 336)},
        {635, 480, Bounds(101, 73, 444, 336)},   // 444.5: a tie, to the even 444
        {645, 480, Bounds(97, 73, 452, 336)},    // 451.5: a tie, to the even 452
        {642, 479, Bounds(98, 74, 449, 335)},    // 449.4; 197 div 2
        {1001, 700, Bounds(-27, -3, 701, 490)},  // -55 div 2 truncates toward zero
        {400, 380, Bounds(183, 108, 280, 266)},
        {1, 1, Bounds(322, 241, 1, 1)},      // 0.7 rounds up to a pixel
        {1, 100, Bounds(322, 191, 1, 100)},  // the height follows the rounded width
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomBounds(70, c.width, c.height, 646, 483), c.expected)
            << c.width << " x " << c.height;
    }
}

// Shown whole in the 642 x 479 view, centred on the 646 x 483 frame.
TEST(FitBounds, TheSideThatReachesTheEdgeFirstSetsTheScale) {
    struct Case {
        int width, height;
        TRect expected;
    };
    const Case cases[] = {
        {1200, 800, Bounds(2, 27, 642, 428)},  // the width reaches the edge first
        {4000, 3000, Bounds(4, 2, 638, 479)},  // the height does: 638.67 rounds down
        {642, 479, Bounds(2, 2, 642, 479)},    // exactly the view: unscaled
        {1284, 958, Bounds(2, 2, 642, 479)},   // both edges at once
        {8000, 64, Bounds(2, 239, 642, 5)},    // 5.136 rounds down
        {64, 8000, Bounds(321, 2, 3, 479)},    // 3.832 rounds down
        {100000, 1, Bounds(2, 241, 642, 1)},   // never thinner than a pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitBounds(c.width, c.height, 642, 479, 646, 483), c.expected)
            << c.width << " x " << c.height;
    }
}

TEST(ZoomBounds, HeightRoundsTheQuotientOfTheRoundedWidth) {
    // 3 x 2 at 50 %: width 1.5 -> 2, then height 2 / 1.5 = 1.33 -> 1.
    EXPECT_EQ(ZoomBounds(50, 3, 2, 10, 10), Bounds(4, 4, 2, 1));
    // 5 x 2 at 50 %: width 2.5 -> 2, height 2 / 2.5 = 0.8 -> 1.
    EXPECT_EQ(ZoomBounds(50, 5, 2, 10, 10), Bounds(4, 4, 2, 1));
}

TEST(ZoomBounds, AVeryWidePictureDoesNotOverflow) {
    const TRect r = ZoomBounds(70, 100000000, 1, 646, 483);
    EXPECT_EQ(r.Width(), 70000000);
    EXPECT_EQ(r.Height(), 1);
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbourInAnyRoundingMode) {
    const std::pair<long double, long double> cases[] = {
        {444.5L, 444}, {451.5L, 452}, {0.5L, 0},     {1.5L, 2},   {2.5L, 2}, {-0.5L, 0},
        {-1.5L, -2},   {449.4L, 449}, {449.6L, 450}, {-2.4L, -2}, {7, 7},
    };
    const int saved = std::fegetround();
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const auto& [value, expected] : cases) {
            EXPECT_EQ(RoundHalfEven(value), expected) << static_cast<double>(value);
        }
    }
    std::fesetround(saved);
}

}  // namespace
