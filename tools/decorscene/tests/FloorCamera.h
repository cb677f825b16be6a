#pragma once

// Synthetic floors of known size seen through pinhole cameras of known pose: the truth that
// a surface's measured area is checked against.

#include <array>
#include <cmath>
#include <numbers>

#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/Homography.h"

namespace floorcamera {

using decorscene::Homography;
using decorscene::PointD;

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
inline Homography MeasuredThroughTile(const Homography& floor, double x, double y) {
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
inline void DrawFloorMask(const Homography& floor, const Rect& rect, TBitmap& mask) {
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

}  // namespace floorcamera
