#pragma once

#include <algorithm>

#include "platform/core/Color.h"
#include "platform/graphics/Bitmap.h"

// A finish's thumbnail, as every library holds it and every picker shows it: 58 x 47
// pixels, and pure red wherever the picture is not the finish's (its rounded corners). A
// picker shows its cell's background there, the web page nothing, a design sheet its page's
// white; whoever draws a thumbnail keeps the finish's own pixels off that colour.
namespace scene {

inline constexpr int kThumbnailWidth = 58;
inline constexpr int kThumbnailHeight = 47;
inline constexpr TColor kThumbnailKeyColor = clRed;
// The rounded corners' radius in pixels.
inline constexpr double kThumbnailCornerRadius = 6.0;

// Whether pixel (x, y) of a thumbnail lies outside its rounded outline, where it is the
// key colour: its centre is farther than the radius from the rectangle the corners' centres
// span.
inline bool InThumbnailCorner(int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double r = kThumbnailCornerRadius;
    const double cx = std::clamp(px, r, kThumbnailWidth - r);
    const double cy = std::clamp(py, r, kThumbnailHeight - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) > r * r;
}

// A pixel of the finish itself, kept off the key colour (pure red becomes (254, 0, 0)) so
// that only the corners are seen through.
inline constexpr TColor OffThumbnailKey(TColor c) {
    return c == kThumbnailKeyColor ? RGB(254, 0, 0) : c;
}

// Paints every pixel of thumbnail, a bitmap of the thumbnail's size: the key colour in the
// corners, finish(x, y) kept off the key everywhere else. finish is asked for each pixel
// inside the outline once, before that pixel is painted, so it may read the bitmap's own.
template <typename Finish>
void PaintThumbnail(TBitmap& thumbnail, Finish finish) {
    for (int y = 0; y < kThumbnailHeight; ++y) {
        for (int x = 0; x < kThumbnailWidth; ++x) {
            thumbnail.ScanLine(y)[x] =
                InThumbnailCorner(x, y) ? kThumbnailKeyColor : OffThumbnailKey(finish(x, y));
        }
    }
}

}  // namespace scene
