#pragma once

#include <functional>
#include <memory>

#include "platform/core/Color.h"
#include "platform/graphics/Bitmap.h"

// Sizes bitmap to width x height and makes its pixel (x, y) pixel(x, y): for tests that need
// a picture in which every sample tells where it came from.
inline void Paint(TBitmap& bitmap, int width, int height,
                  const std::function<TColor(int x, int y)>& pixel) {
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y, pixel(x, y));
        }
    }
}

// A new bitmap painted so.
inline std::unique_ptr<TBitmap> PaintedBitmap(int width, int height,
                                              const std::function<TColor(int x, int y)>& pixel) {
    auto bitmap = std::make_unique<TBitmap>();
    Paint(*bitmap, width, height, pixel);
    return bitmap;
}
