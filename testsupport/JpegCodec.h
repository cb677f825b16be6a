#pragma once

#include <cstdint>
#include <vector>

// libjpeg used directly, for tests that need JPEG files of their own and an independent
// decode to compare with. Samples are interleaved, rows top to bottom.

enum class JpegKind {
    Rgb,   // 3 samples a pixel, stored as YCbCr
    Grey,  // 1 sample a pixel
    Cmyk,  // 4 samples a pixel, stored as they are (Adobe's inverted convention)
    Ycck,  // 4 CMYK samples a pixel, stored as YCCK
};

std::vector<std::uint8_t> EncodeJpeg(int width, int height, JpegKind kind,
                                     const std::vector<std::uint8_t>& samples, int quality,
                                     bool progressive = false);

// libjpeg's default decode to RGB: 3 samples a pixel.
std::vector<std::uint8_t> DecodeJpegToRgb(const std::vector<std::uint8_t>& file);
// The same, with how many warnings libjpeg gave on the way into warnings: a stream it reads
// but finds wrong (damaged entropy-coded data, a restart marker out of place) warns.
std::vector<std::uint8_t> DecodeJpegToRgb(const std::vector<std::uint8_t>& file, long* warnings);
