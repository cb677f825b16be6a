/*
 * Packs three 8-bit channels into one integer and takes them apart again; the narrowing casts keep
 * the low eight bits, so RedOf ignores whatever sits above bit 23.
 */
#pragma once

#include <cstdint>

// A colour, in the same layout as every bitmap pixel: 0x00RRGGBB.
using TColor = std::uint32_t;

constexpr TColor kColorBits = 0x00FFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0xFF0000;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Channels are widened before shifting: RGB(0x12, 0x34, 0x56) gives 0x123456.
    return (TColor{r} << 16) | (TColor{g} << 8) | TColor{b};
}
constexpr std::uint8_t RedOf(TColor c) {
    return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t GreenOf(TColor c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BlueOf(TColor c) {
    return static_cast<std::uint8_t>(c);
}
