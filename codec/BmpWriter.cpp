// Writing a bitmap as a 24-bit Windows bitmap file.

#include "codec/BmpWriter.h"

#include <cstdint>
#include <vector>

#include "codec/PictureEncoders.h"
#include "codec/StreamWriterBytes.h"
#include "platform/core/Stream.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Low half first; PutU16 drops the bits above its 16, so 0x12345678 is stored as 78 56 34 12.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    PutU16(out, at, v);
    PutU16(out, at + 2, v >> 16);
}

}  // namespace

void WriteBmp(const TBitmap& picture, TStream& stream) {
    const int width = picture.Width();
    const int height = picture.Height();
    constexpr std::uint32_t kHeaderSize = 14 + 40;
    // Rounds the row up to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);

    // Starts zeroed, so fields not set below read as 0, among them the compression (none) and the
    // colour count.
    std::vector<std::uint8_t> header(kHeaderSize, 0);
    header[0] = 'B';
    header[1] = 'M';
    PutU32(header, 2, kHeaderSize + imageSize);
    PutU32(header, 10, kHeaderSize);
    // The info header starts here, at byte 14, so the offsets below are its own field offsets plus
    // 14.
    PutU32(header, 14, 40);
    PutU32(header, 18, static_cast<std::uint32_t>(width));
    PutU32(header, 22, static_cast<std::uint32_t>(height));  // positive: bottom-up
    PutU16(header, 26, 1);                                   // planes
    PutU16(header, 28, 24);                                  // bits per pixel
    PutU32(header, 34, imageSize);
    // The field counts pixels per metre: 72 / 0.0254 is about 2835.
    PutU32(header, 38, 2835);  // 72 dots per inch
    PutU32(header, 42, 2835);
    stream.WriteBuffer(header.data(), header.size());

    // One buffer serves every row; the loop writes only the first 3 * width bytes, so the padding
    // stays 0.
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* line = picture.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = BlueOf(line[x]);
            row[3 * x + 1] = GreenOf(line[x]);
            row[3 * x + 2] = RedOf(line[x]);
        }
        stream.WriteBuffer(row.data(), row.size());
    }
}

// Runs WriteBmp itself, so the bytes match what a stream would get.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture) {
    return BytesWrittenBy(WriteBmp, picture);
}

}  // namespace codec
