#pragma once

// A PNG file's pixels through libpng's simplified reader, as any program that opens the file
// would read it.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <span>
#include <vector>

// The file's size and pixels (0x00RRGGBB words, rows top to bottom), and whether libpng
// warned or failed; a failure is also a failure of the test.
struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool complained = true;
};

inline PngPixels DecodePng(std::span<const std::uint8_t> file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    PngPixels decoded;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
        ADD_FAILURE() << "libpng refused the file: " << image.message;
        return decoded;
    }
    image.format = PNG_FORMAT_BGRA;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(std::size_t{image.width} * image.height);
    if (png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "libpng could not read the file: " << image.message;
        return decoded;
    }
    for (std::uint32_t& pixel : decoded.pixels) {
        pixel &= 0xFFFFFFu;  // the alpha libpng adds
    }
    decoded.complained = image.warning_or_error != 0;
    return decoded;
}
