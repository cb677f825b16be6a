#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"

// What every picture reader promises for any bytes: a picture of a size we can hold with
// only colour bits set, or EInvalidGraphic. Anything else (a crash, a sanitizer report,
// another exception, an exit) is a fault. read(stream, bitmap) is the reader under test.
template <typename Read>
int CheckPictureReader(const std::uint8_t* data, std::size_t size, Read read) {
    TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    TBitmap bitmap;
    try {
        read(stream, bitmap);
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    if (bitmap.Empty() || bitmap.PixelCount() > std::size_t(TBitmap::kMaxPixels)) {
        std::abort();
    }
    for (std::size_t i = 0; i < bitmap.PixelCount(); ++i) {
        if ((bitmap.Pixels()[i] & ~kColorBits) != 0) {
            std::abort();
        }
    }
    return 0;
}
