#include "codec/BmpReader.h"

#include "codec/BmpHeader.h"
#include "codec/BmpPixels.h"
#include "codec/BmpRle.h"
#include "platform/core/StreamBytes.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

// No bitmap we can hold needs more: 4 bytes a pixel, with room for headers, palette and
// the slack some writers leave before the pixel data.
constexpr std::int64_t kMaxFileBytes = TBitmap::kMaxPixels * 4 + (std::int64_t{64} << 20);

}  // namespace

void ReadBmp(TStream& stream, TBitmap& bitmap) {
    const StreamBytes file(stream, kMaxFileBytes, "Bitmap");
    const BmpHeader header = ReadBmpHeader(file.Bytes());
    switch (header.Compression) {
        case BmpCompression::Rle8:
        case BmpCompression::Rle4:
            DecodeBmpRle(header, file.Bytes(), bitmap);
            break;
        case BmpCompression::None:
        case BmpCompression::BitFields:
            DecodeBmpPixels(header, file.Bytes(), bitmap);
            break;
    }
    bitmap.Changed();
}

}  // namespace codec
