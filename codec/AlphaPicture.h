#pragma once

#include <cstdint>
#include <vector>

namespace codec {

// A picture with transparency: rows top to bottom, each pixel 0xAARRGGBB (alpha 0 is
// transparent, 255 opaque). Our bitmaps keep the high byte 0, so this is a type of its own.
struct AlphaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace codec
