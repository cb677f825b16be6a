/*
 * Pins down the generator's numeric building blocks: rounding, colour bytes, noise fields, seeded
 * random numbers and joint coverage. The tests share no state and need no library file. Results
 * that must match to the bit are compared exactly, while the noise fields are mostly held to
 * ranges.
 */
#include "tools/kitchengen/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/kitchengen/Layouts.h"
#include "tools/kitchengen/Rgb.h"

using namespace kitchen::gen;

TEST(KitchenMaths, FloorMatchesTheLibraryFloorOnBothSidesOfZero) {
    // A truncating cast fails here: -2.5 must give -3, not -2. 1e12 + 0.25 lies beyond 32-bit
    // integers, and the fraction of -1e-12 is just under 1 and must not round up to it.
    const double values[] = {-1e9 - 0.5, -3.0,  -2.5, -1.0, -0.75,    -1e-12, -0.0,
                             0.0,        1e-12, 0.5,  1.0,  2.999999, 7.0,    1e12 + 0.25};
    for (double v : values) {
        EXPECT_EQ(Floor(v), std::floor(v)) << v;
        EXPECT_GE(Fract(v), 0.0) << v;
        EXPECT_LT(Fract(v), 1.0) << v;
    }
}

TEST(KitchenMaths, BytesRoundAndClamp) {
    EXPECT_EQ(ToByte(-0.2), 0);
    EXPECT_EQ(ToByte(0.0), 0);
    // 0.5 scales to 127.5 and rounds up; truncation would give 127.
    EXPECT_EQ(ToByte(0.5), 128);
    EXPECT_EQ(ToByte(1.0), 255);
    EXPECT_EQ(ToByte(3.0), 255);
    EXPECT_EQ(ToColor({1.0, 0.0, 0.5}), 0xFF0080u);
}

TEST(KitchenNoise, GradientNoiseIsZeroOnTheLatticeAndBounded) {
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            EXPECT_EQ(Gradient(x, y, 7u), 0.0);
        }
    }
    double lo = 0;
    double hi = 0;
    for (int i = -400; i < 400; ++i) {
        const double n = Gradient(i * 0.137, i * -0.291 + 3.3, 11u);
        lo = std::fmin(lo, n);
        hi = std::fmax(hi, n);
    }
    // A flat or one-sided field would pass the outer bounds alone, so both signs must exceed 0.3.
    EXPECT_GT(hi, 0.3);
    EXPECT_LT(lo, -0.3);
    EXPECT_LE(hi, 1.5);
    EXPECT_GE(lo, -1.5);
}

TEST(KitchenNoise, SeedsGiveDifferentFieldsAndFinerLayersFadeWithTheFootprint) {
    int differ = 0;
    for (int i = 0; i < 50; ++i) {
        if (Fbm(i * 0.31, i * 0.17, 1u, 4) != Fbm(i * 0.31, i * 0.17, 2u, 4)) {
            ++differ;
        }
    }
    // Up to four of the 50 samples may coincide.
    EXPECT_GT(differ, 45);
    // With a footprint larger than every layer, nothing is left to alias.
    EXPECT_EQ(Fbm(3.3, 4.4, 5u, 4, 10.0), 0.0);
}

TEST(KitchenNoise, CellularDistancesAreOrdered) {
    for (int i = -50; i < 50; ++i) {
        const CellSample c = Cellular(i * 0.37, i * 0.23 - 1.0, 9u);
        EXPECT_GE(c.f1, 0.0);
        EXPECT_LE(c.f1, c.f2);
        EXPECT_LT(c.f1, 1.5);
    }
}

TEST(KitchenNoise, RandomRepeatsItsSequenceForASeedAndStaysInRange) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool anyDifferent = false;
    for (int i = 0; i < 100; ++i) {
        const double va = a.NextUnit();
        EXPECT_EQ(va, b.NextUnit());
        // c advances only until its first difference from a, because || skips the call after that.
        anyDifferent = anyDifferent || va != c.NextUnit();
        EXPECT_GE(va, 0.0);
        EXPECT_LT(va, 1.0);
    }
    EXPECT_TRUE(anyDifferent);
}

TEST(KitchenLayouts, JointCoverageIsABoxFilteredLine) {
    struct Case {
        double distance, width, footprint, expected;
    };
    // Coverage is the overlap divided by the footprint. In the third case the joint spans 0.35 to
    // 0.65 and the pixel -0.5 to 0.5, which leaves 0.15.
    const Case cases[] = {
        {0.0, 0.3, 1.0, 0.3},   // a thin joint covers its width's share of the pixel
        {0.2, 0.3, 1.0, 0.3},   // as long as it lies wholly inside the pixel
        {0.5, 0.3, 1.0, 0.15},  // half of it inside
        {2.0, 0.3, 1.0, 0.0},   // far away
        {0.0, 2.0, 0.5, 1.0},   // a wide joint fills the pixel
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(JointCoverage(c.distance, c.width, c.footprint), c.expected, 1e-12)
            << c.distance << " " << c.width << " " << c.footprint;
    }
}
