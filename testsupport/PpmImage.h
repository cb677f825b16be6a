#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class TBitmap;

// A reference picture from a binary PPM (P6) or PGM (P5) file with 8-bit samples, as
// 0x00RRGGBB pixels, rows top to bottom; grey samples become equal red, green and blue.
struct PpmImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Throws std::runtime_error for anything but a well-formed 8-bit P5 or P6 file.
PpmImage ReadPpm(const std::filesystem::path& path);

// The largest difference of one colour channel between picture and reference, or -1 when
// their sizes differ.
int MaxChannelDifference(const TBitmap& picture, const PpmImage& reference);
