#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Library files built byte by byte, independently of the code under test, so that a test
// fails when reader and writer agree with each other but not with the format.
namespace libbytes {

// The extremes of a 32-bit field.
inline constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

inline std::string Int32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    return s;
}

inline std::string Text(std::string_view t) {
    return Int32(static_cast<std::int32_t>(t.size())) + std::string(t);
}

inline const std::string kMagic("\xB8\x40\x7A\x00", 4);

inline std::string Header(std::int32_t directoryOffset) {
    return kMagic + Int32(directoryOffset);
}

inline std::string Entry(std::string_view name, std::string_view type, std::int32_t offset,
                         std::int32_t size) {
    return Text(name) + Text(type) + Int32(offset) + Int32(size);
}

// Colour of pixel (x, y), top row 0, of the bitmap below, as 0x00RRGGBB.
inline std::uint32_t SmallBitmapPixel(int x, int y) {
    return static_cast<std::uint32_t>(x * 32) << 16 | static_cast<std::uint32_t>(y * 32) << 8 |
           0x80;
}

// A Windows bitmap file of 246 bytes: 8 x 8 pixels, 24 bits, bottom-up rows of 24 bytes.
inline std::string SmallBitmapFile() {
    std::string f = "BM" + Int32(246) + Int32(0) + Int32(54);
    f += Int32(40) + Int32(8) + Int32(8);
    f += std::string("\x01\x00\x18\x00", 4);  // one plane, 24 bits
    f += Int32(0) + Int32(192) + Int32(2835) + Int32(2835) + Int32(0) + Int32(0);
    for (int y = 7; y >= 0; --y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t c = SmallBitmapPixel(x, y);
            f += static_cast<char>(c & 0xFF);
            f += static_cast<char>((c >> 8) & 0xFF);
            f += static_cast<char>((c >> 16) & 0xFF);
        }
    }
    return f;
}

// One resource "default" of type "bmp", 246 bytes at offset 8, directory at 254; 284 bytes.
inline std::string WorkedExample() {
    return Header(254) + SmallBitmapFile() + Int32(1) + Entry("default", "bmp", 8, 246);
}

}  // namespace libbytes
