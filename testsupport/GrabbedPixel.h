#pragma once

#include <QImage>

#include "platform/core/Color.h"

// The colour at (x, y) of a grabbed widget or picture, as our colours hold it: alpha left out.
inline TColor PixelAt(const QImage& image, int x, int y) {
    return static_cast<TColor>(image.pixel(x, y)) & kColorBits;
}
