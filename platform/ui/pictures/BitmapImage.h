#pragma once

#include <QImage>
#include <QRect>

#include "platform/core/Rect.h"
#include "platform/graphics/Bitmap.h"

// Our bitmaps keep the high byte of every pixel 0; Qt reads that byte as alpha in some
// paths, so every conversion makes the pixels explicitly opaque.

// An opaque copy of the part of bitmap inside part (clipped to the bitmap).
QImage ToQImage(const TBitmap& bitmap, const TRect& part);
QImage ToQImage(const TBitmap& bitmap);

// The part (clipped to 0, 0, width, height) of bitmap scaled to width x height by
// nearest-neighbour sampling: scaled pixel (x, y) is source pixel
// (x * source width / width, y * source height / height). Only the part is made, so a
// view showing a corner of a large picture never holds the whole scaled picture.
QImage StretchToQImage(const TBitmap& bitmap, int width, int height, const QRect& part);
