// The area of a surface measured from its mask: synthetic floors of known size seen through
// known pinhole cameras, measured through the corners of a tile elsewhere on the floor.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/Homography.h"
#include "tools/decorscene/SurfaceArea.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A camera at (0, 0, height) mm over the floor Z = 0, looking along +Y, pitched down by
// pitch degrees, focal length f pixels, principal point at the picture's centre.
struct Camera {
    double height;
    double pitch;
    double f;

    // The homography floor (X, Y) mm to picture pixels.
    Homography FloorToPicture() const {
        const double t = pitch * std::numbers::pi / 180;
        const std::array<double, 3> right{1, 0, 0};
        const std::array<double, 3> down{0, -std::sin(t), -std::cos(t)};
        const std::array<double, 3> forward{0, std::cos(t), -std::sin(t)};
        // Each row dotted with (X, Y, -height): the floor point seen from the camera.
        std::array<double, 9> m{};
        const std::array<std::array<double, 3>, 3> rows = {
            std::array<double, 3>{f * right[0] + kWidth / 2.0 * forward[0],
                                  f * right[1] + kWidth / 2.0 * forward[1],
                                  f * right[2] + kWidth / 2.0 * forward[2]},
            std::array<double, 3>{f * down[0] + kHeight / 2.0 * forward[0],
                                  f * down[1] + kHeight / 2.0 * forward[1],
                                  f * down[2] + kHeight / 2.0 * forward[2]},
            forward};
        for (int r = 0; r < 3; ++r) {
            m[3 * r] = rows[r][0];
            m[3 * r + 1] = rows[r][1];
            m[3 * r + 2] = -height * rows[r][2];
        }
        return Homography(m);
    }
};

struct Rect {
    double x0, y0, x1, y1;  // mm on the floor
    double M2() const { return (x1 - x0) * (y1 - y0) / 1e6; }
};

// The plane map decorscene would make from the corners of a 600 x 600 mm tile at (x, y) on
// the floor: the tile's own millimetres, w made positive on the floor's side.
Homography MeasuredThroughTile(const Homography& floor, double x, double y) {
    std::array<PointD, 4> corners;
    const PointD from[] = {{x, y}, {x + 600, y}, {x + 600, y + 600}, {x, y + 600}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = floor.Apply(from[i]);
    }
    const Homography toPlane = *Homography::FromRectangle(600, 600, corners)->Inverse();
    double w = 0;
    toPlane.Apply(floor.Apply({x + 300, y + 300}), &w);
    auto m = toPlane.Matrix();
    for (double& v : m) {
        v = w < 0 ? -v : v;
    }
    return Homography(m);
}

// Black where a pixel's centre sees the floor inside rect.
void DrawFloorMask(const Homography& floor, const Rect& rect, TBitmap& mask) {
    const Homography toFloor = *floor.Inverse();
    double sideW = 0;
    toFloor.Apply(floor.Apply({(rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2}), &sideW);
    mask.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            double w = 0;
            const PointD p = toFloor.Apply({x + 0.5, y + 0.5}, &w);
            const bool inside =
                w * sideW > 0 && p.x >= rect.x0 && p.x < rect.x1 && p.y >= rect.y0 && p.y < rect.y1;
            mask.SetPixel(x, y, inside ? clBlack : clWhite);
        }
    }
}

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
