#pragma once

#include <cstdint>
#include <vector>

class TBitmap;

// The encoders behind EncodePicture, one per format: each gives the whole file. The
// libraries' failures (out of memory, a picture too large for the format) come out as
// RenderError; nothing of theirs is printed.

// PNG through libpng: 8-bit RGB, no alpha, libpng's default compression.
std::vector<std::uint8_t> EncodePng(const TBitmap& picture);
// JPEG through libjpeg-turbo's compressor: baseline, 4:2:0, quality 1 to 100.
std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality);
// Binary PPM (P6), 8-bit samples: the simplest file that holds every pixel exactly.
std::vector<std::uint8_t> EncodePpm(const TBitmap& picture);
// The platform's own 24-bit Windows bitmap file.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture);
