#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Color.h"

// Assembles a Windows bitmap file field by field, for tests that need files no writer of
// ours makes: odd headers, short palettes, run-length data, lies in any field.
struct BmpFileBuilder {
    std::uint32_t headerSize = 40;  // 12 writes the OS/2 core header
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    // Written after a 40-byte header, inside a larger one (from its byte 40 on).
    std::vector<std::uint32_t> masks{};
    // Blue, green, red and a zero byte per entry; no zero byte after the core header.
    std::vector<TColor> palette{};
    std::vector<std::uint8_t> pixels{};
    // Where the pixel data is said to start; by default right after the palette.
    std::optional<std::uint32_t> pixelOffset{};

    std::vector<std::uint8_t> Bytes() const;
};
