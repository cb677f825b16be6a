// The area of a surface measured from its mask: synthetic floors of known size seen through
// known pinhole cameras, measured through the corners of a tile elsewhere on the floor.

#include <gtest/gtest.h>

#include "FloorCamera.h"
#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/Homography.h"
#include "tools/decorscene/SurfaceArea.h"

namespace {

using namespace decorscene;

using namespace floorcamera;

struct FloorCase {
    const char* what;
    Camera camera;
    Rect floor;
};

TEST(SurfaceAreaTest, MeasuresAFloorOfKnownSizeWithinOnePercent) {
    const FloorCase cases[] = {
        {"level, straight down from 3 m", {3000, 90, 800}, {-1000, -800, 1000, 800}},
        {"tilted 35 degrees from 1.5 m", {1500, 35, 800}, {-800, 1400, 800, 3800}},
        {"wide lens, 104 degrees across", {1200, 50, 250}, {-1000, 300, 1000, 2500}},
    };
    for (const auto& c : cases) {
        const Homography floor = c.camera.FloorToPicture();
        TBitmap mask;
        DrawFloorMask(floor, c.floor, mask);
        const MeasuredArea area = MeasureArea(mask, 0, 0, MeasuredThroughTile(floor, 200, 1500));
        EXPECT_NEAR(area.m2 / c.floor.M2(), 1.0, 0.01) << c.what << ": " << area.m2;
        EXPECT_EQ(area.pastHorizon, 0) << c.what;
        EXPECT_GT(area.pixels, 10000) << c.what;
    }
}

TEST(SurfaceAreaTest, AMaskPastTheHorizonIsMeasuredUpToItAndSaysSo) {
    // Pitched 10 degrees down, the horizon is the row 240 - 800 tan 10° = 98.9.
    const Homography floor = Camera{1500, 10, 800}.FloorToPicture();
    const Rect rect{-600, 3200, 600, 6000};
    TBitmap mask;
    DrawFloorMask(floor, rect, mask);
    // A stroke over the wall above the horizon, rows 0 to 60, and one across the horizon.
    std::int64_t above = 0;
    for (int y = 0; y <= 60; ++y) {
        for (int x = 200; x < 440; ++x, ++above) {
            mask.SetPixel(x, y, clBlack);
        }
    }
    for (int x = 0; x < 10; ++x, ++above) {
        mask.SetPixel(x, 98, clBlack);
    }
    const MeasuredArea area = MeasureArea(mask, 0, 0, MeasuredThroughTile(floor, 0, 3000));
    EXPECT_NEAR(area.m2 / rect.M2(), 1.0, 0.01) << area.m2;
    EXPECT_EQ(area.pastHorizon, above);
    EXPECT_GT(area.LeftOut(), 0);
}

TEST(SurfaceAreaTest, ASurfaceSeenStraightOnIsMeasuredAtItsScale) {
    // 100 x 50 pixels at 5 mm a pixel: 0.5 x 0.25 m, sitting at (30, 70) on the picture.
    TBitmap mask;
    mask.SetSize(100, 50);
    const MeasuredArea area = MeasureArea(mask, 30, 70, *Homography::Flat(30, 120, 5).Inverse());
    EXPECT_NEAR(area.m2, 0.125, 1e-9);
    EXPECT_EQ(area.pixels, 5000);
}

}  // namespace
