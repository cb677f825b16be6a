#pragma once

#include <functional>
#include <memory>

#include "platform/core/Color.h"
#include "platform/graphics/Bitmap.h"

// A bitmap of width x height whose pixel (x, y) is pixel(x, y): for tests that need a picture
// in which every sample tells where it came from.
inline std::unique_ptr<TBitmap> PaintedBitmap(int width, int height,
                                              const std::function<TColor(int x, int y)>& pixel) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->SetPixel(x, y, pixel(x, y));
        }
    }
    return bitmap;
}
