/*
 * Computes each pixel from its position and a fixed-seed generator advanced in scan order, so the
 * same size repeats the same picture.
 */
#include "BenchPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Bitmap.h"

void PaintVariedPicture(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245u + 12345u;
            // The top four bits give -8 to 7; the low bits of such a generator repeat quickly.
            const int noise = int(grain >> 28) - 8;
            const double wave = 40.0 * std::sin(x * 0.013) * std::cos(y * 0.021);
            const auto channel = [&](double base) {
                // Clamped before narrowing: 250 + 40 + 7 = 297 becomes 255, where the cast alone
                // would wrap to 41.
                return static_cast<std::uint8_t>(std::clamp(int(base + wave) + noise, 0, 255));
            };
            row[x] = RGB(channel(255.0 * x / width), channel(255.0 * y / height),
                         channel(128.0 + 100.0 * std::sin((x + y) * 0.004)));
        }
    }
}
