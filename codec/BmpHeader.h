#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/Color.h"

namespace codec {

// The headers of a Windows bitmap file: the 14-byte file header, the info header (the 12-byte
// core header of OS/2 version 1, or a Windows header of 40, 52, 56, 108 or 124 bytes), the
// colour masks and the palette, read and checked against the file.

enum class BmpCompression { None, Rle8, Rle4, BitFields };

struct BmpHeader {
    int Width = 0;   // at least 1
    int Height = 0;  // at least 1; the file's sign is in TopDown
    bool TopDown = false;
    int BitCount = 0;  // 1, 4, 8, 16, 24 or 32
    BmpCompression Compression = BmpCompression::None;
    // Red, green and blue masks of 16- and 32-bit pixels: the file's bit fields, or the
    // layout those pixels have without them. Each is one run of bits within BitCount.
    std::array<std::uint32_t, 3> Masks{};
    // Indexes past the file's palette give black.
    std::array<TColor, 256> Palette{};
    // Where the pixel data starts, from the first byte of the file; never past its end.
    std::size_t PixelOffset = 0;
};

// Reads and checks everything before the pixel data, including that the size is one a
// bitmap can hold. Throws EInvalidGraphic naming the first thing wrong or unsupported.
BmpHeader ReadBmpHeader(std::span<const std::uint8_t> file);

}  // namespace codec
