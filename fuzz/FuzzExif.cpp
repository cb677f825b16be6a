// Any bytes given to the Exif orientation reader, as the start of a JPEG or PNG file; the
// orientation found is then applied to a small bitmap.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/graphics/Bitmap.h"
#include "studio/ExifOrientation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int orientation = studio::ExifOrientation(std::span<const std::uint8_t>(data, size));
    if (orientation < 1 || orientation > 8) {
        std::abort();
    }
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    studio::ApplyExifOrientation(bitmap, orientation);
    if (bitmap.PixelCount() != 6) {
        std::abort();
    }
    return 0;
}
