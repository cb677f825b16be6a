#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/Color.h"

// Colour arithmetic of the generator. Channels are reflectances or radiances from 0 to 1 as
// doubles; only the four basic operations, sqrt and floor touch them (all exactly rounded
// under IEEE 754), so every platform quantises them to the same bytes.
namespace kitchen::gen {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
constexpr Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
constexpr Rgb operator*(Rgb a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
constexpr Rgb operator*(double k, Rgb a) {
    return a * k;
}
constexpr Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb& operator+=(Rgb& a, Rgb b) {
    return a = a + b;
}

// 0xRRGGBB as a colour.
constexpr Rgb Hex(std::uint32_t rgb) {
    return {double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
            double(rgb & 0xFF) / 255.0};
}

constexpr double Clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr double Clamp01(double v) {
    return Clamp(v, 0.0, 1.0);
}
constexpr double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
constexpr Rgb Mix(Rgb a, Rgb b, double t) {
    return a + (b - a) * t;
}

constexpr double SmoothStep(double edge0, double edge1, double x) {
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// floor() without a library call (the baseline x86-64 instruction set has no rounding
// instruction, and the noise calls this millions of times). Exact for |x| < 2^62.
constexpr double Floor(double x) {
    const double t = static_cast<double>(static_cast<std::int64_t>(x));
    return t > x ? t - 1.0 : t;
}

constexpr double Fract(double x) {
    return x - Floor(x);
}

// A soft bump: 1 at 0, one half at distance `width`, fading without a hard edge. A rational
// function rather than exp(), so no library routine decides a pixel.
constexpr double Falloff(double distance, double width) {
    const double t = distance / width;
    return 1.0 / (1.0 + t * t);
}

// Luminance-preserving desaturation toward grey by t.
constexpr Rgb Desaturate(Rgb c, double t) {
    const double y = 0.30 * c.r + 0.59 * c.g + 0.11 * c.b;
    return Mix(c, Rgb{y, y, y}, t);
}

// One channel to a byte: clamped, rounded half up.
inline std::uint8_t ToByte(double v) {
    return static_cast<std::uint8_t>(Floor(Clamp01(v) * 255.0 + 0.5));
}

inline TColor ToColor(Rgb c) {
    return RGB(ToByte(c.r), ToByte(c.g), ToByte(c.b));
}

inline Rgb FromColor(TColor c) {
    return {RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0};
}

}  // namespace kitchen::gen
