// WebP through libwebp's simple encoding functions.

#include <webp/encode.h>

#include <vector>

#include "codec/CodecErrors.h"
#include "codec/PictureEncoders.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

void CheckWebpSize(int width, int height) {
    if (width > WEBP_MAX_DIMENSION || height > WEBP_MAX_DIMENSION) {
        throw ECodecError("cannot encode the picture as WebP: it is larger than " +
                          std::to_string(WEBP_MAX_DIMENSION) + " pixels a side");
    }
}

// The file libwebp made (size 0: it failed), in our hands.
std::vector<std::uint8_t> TakeWebp(std::size_t size, std::uint8_t* output) {
    if (size == 0) {
        WebPFree(output);
        throw ECodecError("cannot encode the picture as WebP");
    }
    std::vector<std::uint8_t> file(output, output + size);
    WebPFree(output);
    return file;
}

}  // namespace

std::vector<std::uint8_t> EncodeWebp(const TBitmap& picture, int quality, bool lossless) {
    if (picture.Empty()) {
        throw ECodecError("cannot write an empty picture as WebP");
    }
    CheckWebpSize(picture.Width(), picture.Height());
    // Our pixels are 0x00RRGGBB words, in memory blue, green, red and a pad byte. libwebp
    // would read them as BGRA with the pad as a transparent alpha, and it has no entry that
    // ignores a fourth byte, so the rows are packed to BGR first.
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(picture.Width()) *
                                  static_cast<std::size_t>(picture.Height()) * 3);
    std::size_t at = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            bgr[at++] = static_cast<std::uint8_t>(row[x]);
            bgr[at++] = static_cast<std::uint8_t>(row[x] >> 8);
            bgr[at++] = static_cast<std::uint8_t>(row[x] >> 16);
        }
    }
    std::uint8_t* output = nullptr;
    const int stride = picture.Width() * 3;
    const std::size_t size = lossless ? WebPEncodeLosslessBGR(bgr.data(), picture.Width(),
                                                              picture.Height(), stride, &output)
                                      : WebPEncodeBGR(bgr.data(), picture.Width(), picture.Height(),
                                                      stride, static_cast<float>(quality), &output);
    return TakeWebp(size, output);
}

std::vector<std::uint8_t> EncodeWebpWithAlpha(const AlphaPicture& picture, int quality) {
    if (picture.width <= 0 || picture.height <= 0) {
        throw ECodecError("cannot write an empty picture as WebP");
    }
    CheckWebpSize(picture.width, picture.height);
    // 0xAARRGGBB words are, in memory, blue, green, red and alpha: BGRA.
    std::uint8_t* output = nullptr;
    const std::size_t size =
        WebPEncodeBGRA(reinterpret_cast<const std::uint8_t*>(picture.pixels.data()), picture.width,
                       picture.height, picture.width * 4, static_cast<float>(quality), &output);
    return TakeWebp(size, output);
}

}  // namespace codec
