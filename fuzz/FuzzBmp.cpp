// Any bytes given to the bitmap reader: a picture of a size we can hold, or EInvalidGraphic.
// Anything else (a crash, a sanitizer report, another exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(stream);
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
