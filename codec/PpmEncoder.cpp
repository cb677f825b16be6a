// Binary PPM: a short text header, then red, green and blue bytes per pixel, rows top to
// bottom.

#include "codec/PpmWriter.h"

#include <string>

#include "codec/PictureEncoders.h"
#include "codec/StreamWriterBytes.h"
#include "platform/core/Color.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

void WritePpm(const TBitmap& picture, TStream& stream) {
    // A 640 x 480 picture gives "P6\n640 480\n255\n", 15 bytes; the first pixel's red byte follows
    // the last newline directly.
    const std::string header = "P6\n" + std::to_string(picture.Width()) + " " +
                               std::to_string(picture.Height()) + "\n255\n";
    stream.WriteBuffer(header.data(), header.size());
    // One buffer serves all rows: pixel x fills bytes 3x to 3x + 2, so every row overwrites the
    // whole of it.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.Width()) * 3);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* pixels = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            row[3 * std::size_t(x)] = RedOf(pixels[x]);
            row[3 * std::size_t(x) + 1] = GreenOf(pixels[x]);
            row[3 * std::size_t(x) + 2] = BlueOf(pixels[x]);
        }
        stream.WriteBuffer(row.data(), row.size());
    }
}

// Goes through WritePpm, so the layout is defined in one place for streams and for memory.
std::vector<std::uint8_t> EncodePpm(const TBitmap& picture) {
    return BytesWrittenBy(WritePpm, picture);
}

}  // namespace codec
