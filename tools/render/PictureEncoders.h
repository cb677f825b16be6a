#pragma once

#include <cstdint>
#include <vector>

class TBitmap;

// A picture with transparency: rows top to bottom, each pixel 0xAARRGGBB (alpha 0 is
// transparent, 255 opaque). Our bitmaps keep the high byte 0, so this is a type of its own.
struct AlphaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The encoders behind EncodePicture, one per format: each gives the whole file. The
// libraries' failures (out of memory, a picture too large for the format) come out as
// RenderError; nothing of theirs is printed.

// PNG through libpng: 8-bit RGB, no alpha, libpng's default compression.
std::vector<std::uint8_t> EncodePng(const TBitmap& picture);
// PNG with an alpha channel (8-bit RGBA), for the web export's cut-outs and thumbnails.
std::vector<std::uint8_t> EncodePngWithAlpha(const AlphaPicture& picture);
// JPEG through libjpeg-turbo's compressor: baseline, 4:2:0, quality 1 to 100.
std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality);
// Binary PPM (P6), 8-bit samples: the simplest file that holds every pixel exactly.
std::vector<std::uint8_t> EncodePpm(const TBitmap& picture);
// The platform's own 24-bit Windows bitmap file.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture);
