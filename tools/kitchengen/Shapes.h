#pragma once

#include <cmath>

#include "tools/kitchengen/Rgb.h"

// Small shape tests in picture coordinates, used to draw the props and the room.
namespace kitchen::gen {

// 1 inside [lo, hi), 0 outside, with a soft shoulder of `blur` pixels on each side.
constexpr double SoftSpan(double v, double lo, double hi, double blur) {
    return SmoothStep(lo - blur, lo + blur, v) * (1.0 - SmoothStep(hi - blur, hi + blur, v));
}

constexpr double SoftBox(double x, double y, double left, double top, double right, double bottom,
                         double blur) {
    return SoftSpan(x, left, right, blur) * SoftSpan(y, top, bottom, blur);
}

// Where (x, y) lies relative to an ellipse: below 1 inside.
constexpr double EllipseRadius2(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by), and where along it (0..1) the
// nearest point lies.
struct SegmentDistance {
    double distance;
    double along;
};
inline SegmentDistance ToSegment(double x, double y, double ax, double ay, double bx, double by) {
    const double vx = bx - ax;
    const double vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    const double t = len2 > 0 ? Clamp01(((x - ax) * vx + (y - ay) * vy) / len2) : 0.0;
    const double dx = x - (ax + t * vx);
    const double dy = y - (ay + t * vy);
    return {std::sqrt(dx * dx + dy * dy), t};
}

// Inside a rectangle with rounded corners of radius r.
inline bool InRoundedRect(double x, double y, double left, double top, double right, double bottom,
                          double r) {
    if (x < left || x >= right || y < top || y >= bottom) {
        return false;
    }
    const double cx = Clamp(x, left + r, right - r);
    const double cy = Clamp(y, top + r, bottom - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

}  // namespace kitchen::gen
