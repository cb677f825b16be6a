// Binary PPM: a short text header, then red, green and blue bytes per pixel, rows top to
// bottom.

#include <string>

#include "platform/core/Color.h"
#include "platform/graphics/Bitmap.h"
#include "tools/render/PictureEncoders.h"

std::vector<std::uint8_t> EncodePpm(const TBitmap& picture) {
    const std::string header = "P6\n" + std::to_string(picture.Width()) + " " +
                               std::to_string(picture.Height()) + "\n255\n";
    std::vector<std::uint8_t> out(header.begin(), header.end());
    out.reserve(header.size() + picture.PixelCount() * 3);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            out.push_back(RedOf(row[x]));
            out.push_back(GreenOf(row[x]));
            out.push_back(BlueOf(row[x]));
        }
    }
    return out;
}
