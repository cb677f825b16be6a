#include "tools/kitchengen/Lighting.h"

#include <cmath>

#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Props.h"

namespace kitchen::gen {

namespace {

// Distance from (x, y) to a rectangle, 0 inside.
double DistanceToRect(double x, double y, double left, double top, double right, double bottom) {
    const double dx = x < left ? left - x : (x > right ? x - right : 0.0);
    const double dy = y < top ? top - y : (y > bottom ? y - bottom : 0.0);
    return std::sqrt(dx * dx + dy * dy);
}

// Pools of the three ceiling lights in front of the base run, brightest just under the
// worktop.
double CeilingPools(double x, double y) {
    const double centres[] = {232.0, 452.0, 640.0, 40.0};
    double sum = 0;
    for (double cx : centres) {
        sum += Falloff(x - cx, 70.0);
    }
    return sum * (0.55 + 0.45 * Falloff(y - 250.0, 70.0));
}

}  // namespace

double Wave(double t) {
    const double tri = 1.0 - std::fabs(2.0 * Fract(t) - 1.0);
    return tri * tri * (3.0 - 2.0 * tri);
}

double Vignette(double x, double y) {
    const double dx = (x - 330.0) / 420.0;
    const double dy = (y - 250.0) / 360.0;
    const double r2 = dx * dx + dy * dy;
    return 1.0 - 0.42 * r2 * (1.0 - 0.25 * r2);
}

double FrontLight(double x, double y, bool withPropShadows) {
    double light = 0.70 + 0.2 * CeilingPools(x, y);
    if (x >= kCounterLeft) {
        // The worktop's overhang shades the top of the base fronts.
        light *= 1.0 - 0.42 * Falloff(y - double(kBaseFrontTop), 9.0);
        // Daylight from the window falls between the sink doors.
        light *= 1.0 + 0.12 * Falloff(x - 336.0, 90.0);
    } else {
        // The tall block is lit from its right, from the window side.
        light *= 0.84 + 0.18 * SmoothStep(-20.0, 172.0, x);
    }
    // Nearer the floor and the toe kick the fronts see less of the room.
    light *= 1.0 - 0.14 * SmoothStep(260.0, 333.0, y);
    light *= Vignette(x, y);
    return withPropShadows ? light * PropShadowOnFronts(x, y) : light;
}

double FrontSheen(double x, double y) {
    // A soft reflection of the bright room in the upper part of every front and of the
    // window opposite, glancing over the sink unit.
    const double band = 0.16 * Falloff(y - 255.0, 35.0) + 0.05;
    const double window = 0.22 * Falloff(x - 340.0, 60.0) * Falloff(y - 300.0, 40.0);
    const double lamps = 0.18 * CeilingPools(x, y) * Falloff(y - 262.0, 18.0);
    return (band + window + lamps) * Vignette(x, y);
}

double WorktopLight(double x, double y) {
    if (y >= kCounterFrontY) {
        // The front edge faces the room; its rounded arris catches the window's light.
        const double row = y - kCounterFrontY;
        double light = 0.74 * (1.0 + 0.1 * Falloff(x - 336.0, 120.0));
        light *= 1.0 + 0.5 * Falloff(row, 0.9) - 0.25 * SmoothStep(3.0, 6.0, row);
        return light * Vignette(x, y) * PropShadowOnWorktop(x, y);
    }
    const PlanePoint p = OnWorktop(x, y);
    const double depth = p.z - camera::kFrontZ;  // 0 at the front arris, 62 at the wall
    double light = 0.86;
    // Daylight from the window, strongest near the wall under it.
    const double towardWindow = Falloff(p.x - kSinkX, 70.0);
    light += 0.42 * towardWindow * (0.55 + 0.45 * SmoothStep(10.0, 60.0, depth));
    // The lamp under the hood.
    light += 0.3 * Falloff(p.x - kHobX, 40.0) * Falloff(depth - 35.0, 40.0);
    // Contact shade along the backsplash and against the tall block's return.
    light *= 1.0 - 0.35 * Falloff(camera::kWallZ - p.z, 2.5);
    const double sideGap = x - ReturnEdgeX(p.z);
    light *= 1.0 - 0.3 * Falloff(sideGap, 5.0);
    // The cabinets overhead on the left and the hood cut off some of the room's light.
    light *= 0.93 + 0.07 * SmoothStep(170.0, 320.0, x);
    return light * Vignette(x, y) * PropShadowOnWorktop(x, y);
}

double WorktopSheen(double x, double y) {
    if (y >= kCounterFrontY) {
        return 0.25 * Falloff(y - kCounterFrontY, 0.8) * Vignette(x, y);
    }
    const PlanePoint p = OnWorktop(x, y);
    const double depth = p.z - camera::kFrontZ;
    // The window's mirror image: it covers the worktop in front of the window, fading to the
    // front, blurred at its sides.
    const double windowLeft = (double(kWindow.Left) - camera::kCenterX) / camera::kWallScale;
    const double windowRight = (double(kWindow.Right) - camera::kCenterX) / camera::kWallScale;
    const double across = SmoothStep(windowLeft - 8.0, windowLeft + 6.0, p.x) *
                          (1.0 - SmoothStep(windowRight - 6.0, windowRight + 8.0, p.x));
    const double along = SmoothStep(45.0, 8.0, depth) * (0.4 + 0.6 * SmoothStep(0.0, 20.0, depth));
    const double lamp = 0.25 * Falloff(p.x - kHobX, 30.0) * Falloff(depth - 40.0, 25.0);
    // Toward the wall the top mirrors the bright tiles of the backsplash.
    const double tiles = 0.12 * SmoothStep(20.0, 60.0, depth);
    return (0.4 * across * along + lamp + tiles + 0.06) * Vignette(x, y) *
           PropShadowOnWorktop(x, y);
}

double FloorLight(double x, double y) {
    const double below = y - double(kFloorTop);
    double light = 0.88;
    // Daylight spilling from the window side of the room onto the middle of the floor.
    light += 0.16 * Falloff(x - 340.0, 170.0) * SmoothStep(0.0, 60.0, below);
    // Contact shadow under the toe kick, and the broader shade of the cabinets.
    light *= 1.0 - 0.5 * Falloff(below, 3.0) - 0.2 * Falloff(below, 28.0);
    // The tall block stands darker on the left.
    light *= 0.9 + 0.1 * SmoothStep(0.0, 250.0, x);
    return light * Vignette(x, y) * Vignette(x, y * 1.05);
}

double FloorSheen(double x, double y) {
    const double below = y - double(kFloorTop);
    // The window seen in the floor, far down the picture, softened; a general glow.
    const double window = Falloff(x - 336.0, 45.0) * SmoothStep(60.0, 136.0, below);
    return (0.1 + 0.3 * window) * (1.0 - 0.7 * Falloff(below, 6.0)) * Vignette(x, y);
}

double WallLight(double x, double y) {
    const double window =
        DistanceToRect(x, y, kWindow.Left, kWindow.Top, kWindow.Right, kWindow.Bottom);
    double light = 0.8 + 0.28 * Falloff(window, 70.0);
    // The wall darkens toward the ceiling and toward the corners.
    light *= 1.0 - 0.16 * SmoothStep(200.0, 70.0, y);
    // The lamp under the hood lights the tiles below it.
    if (y > kHoodCanopy.Bottom && x > kHoodCanopy.Left - 30 && x < kHoodCanopy.Right + 30) {
        const double cx = 0.5 * (kHoodCanopy.Left + kHoodCanopy.Right);
        light += 0.3 * Falloff(x - cx, 40.0) * Falloff(y - kHoodCanopy.Bottom - 8.0, 28.0);
    }
    return light * Vignette(x, y);
}

}  // namespace kitchen::gen
