// What the window shows of a rectangle's corners: the module's verdict in the model's terms,
// and a grid whose step is a round length.

#include <gtest/gtest.h>

#include "decorstudio/model/RectangleSize.h"

namespace {

TEST(RectangleSize, TheGridsStepIsARoundLengthOfAtLeastFourCells) {
    const struct {
        double width, height, step;
    } cases[] = {
        {3000, 2000, 500}, {2000, 3000, 500}, {1999, 100, 250}, {600, 400, 100},
        {40, 30, 10},      {39, 30, 1},       {30000, 1, 5000}, {0, 100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridStep(c.width, c.height), c.step) << c.width << " x " << c.height;
    }
}

TEST(RectangleSize, TheVerdictComesThroughWithItsNumbersOrItsReason) {
    // 3000 x 2000 mm on a floor seen 40 degrees down through a 450-pixel lens (640 x 480).
    const std::array<decorscene::PointD, 4> floor{
        {{82.64, 358.52}, {611.93, 183.07}, {421.86, 75.53}, {66.58, 140.80}}};
    const RectangleShape shape = ShapeOf(floor, 640, 480);
    ASSERT_EQ(shape.kind, RectangleShape::Kind::Ratio) << shape.reason;
    EXPECT_NEAR(shape.ratio, 1.5, 0.015);
    EXPECT_LT(shape.low, shape.ratio);
    EXPECT_GT(shape.high, shape.ratio);
    EXPECT_NEAR(shape.focalPx, 450, 10);
    // A rectangle seen straight on has no vanishing point: its ratio is the picture's.
    const RectangleShape flat =
        ShapeOf({{{100, 300}, {400, 300}, {400, 100}, {100, 100}}}, 640, 480);
    EXPECT_EQ(flat.kind, RectangleShape::Kind::StraightOn);
    EXPECT_NEAR(flat.ratio, 1.5, 1e-9);
    // One pair of sides parallel, the other not: both lengths are asked for, with the reason.
    const RectangleShape trapezium =
        ShapeOf({{{100, 400}, {500, 400}, {400, 100}, {200, 100}}}, 640, 480);
    EXPECT_EQ(trapezium.kind, RectangleShape::Kind::AskBoth);
    EXPECT_FALSE(trapezium.reason.empty());
}

}  // namespace
