#include "BenchPictures.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"

void PaintVariedPicture(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245u + 12345u;
            const int noise = int(grain >> 28) - 8;
            const double wave = 40.0 * std::sin(x * 0.013) * std::cos(y * 0.021);
            const auto channel = [&](double base) {
                return static_cast<std::uint8_t>(std::clamp(int(base + wave) + noise, 0, 255));
            };
            row[x] = RGB(channel(255.0 * x / width), channel(255.0 * y / height),
                         channel(128.0 + 100.0 * std::sin((x + y) * 0.004)));
        }
    }
}

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap) {
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.Bytes();
}

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(bitmap.Width());
    info.image_height = static_cast<JDIMENSION>(bitmap.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(bitmap.Width()) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* pixels = bitmap.ScanLine(static_cast<int>(info.next_scanline));
        for (int x = 0; x < bitmap.Width(); ++x) {
            row[3 * std::size_t(x)] = RedOf(pixels[x]);
            row[3 * std::size_t(x) + 1] = GreenOf(pixels[x]);
            row[3 * std::size_t(x) + 2] = BlueOf(pixels[x]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> file(out, out + outSize);
    std::free(out);
    return file;
}
