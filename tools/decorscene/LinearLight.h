#pragma once

#include <cstdint>

#include "platform/core/Color.h"

namespace decorscene {

// Colours in linear light, where light adds and multiplies as it does in the room: the sRGB
// transfer function and its inverse (IEC 61966-2-1), and relative luminance (Rec. 709
// primaries).
struct LinearRgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

// One 8-bit sRGB level to linear light, 0 to 1 (a table: exact to float precision).
float SrgbToLinear(std::uint8_t level);
LinearRgb ToLinear(TColor colour);
// Linear light to the nearest 8-bit sRGB level; below 0 is 0, above 1 is 255.
std::uint8_t LinearToSrgb(float value);
TColor ToSrgb(const LinearRgb& colour);

inline float Luminance(const LinearRgb& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace decorscene
