/*
 * Copies bitmap pixels into new 32-bit Qt images, setting the high byte of each one on the way.
 * One path copies a clipped rectangle pixel for pixel, the other samples a scaled picture; both
 * return a null image when clipping leaves nothing.
 */
#include "platform/ui/pictures/BitmapImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

}  // namespace

QImage ToQImage(const TBitmap& bitmap, const TRect& part) {
    const int left = std::max(part.Left, 0);
    const int top = std::max(part.Top, 0);
    const int right = std::min(part.Right, bitmap.Width());
    const int bottom = std::min(part.Bottom, bitmap.Height());
    if (left >= right || top >= bottom) {
        return QImage();
    }
    QImage image(right - left, bottom - top, QImage::Format_RGB32);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* src = bitmap.ScanLine(y) + left;
        auto* dst = reinterpret_cast<std::uint32_t*>(image.scanLine(y - top));
        std::transform(src, src + (right - left), dst,
                       [](std::uint32_t pixel) { return pixel | kOpaque; });
    }
    return image;
}

QImage ToQImage(const TBitmap& bitmap) {
    return ToQImage(bitmap, Bounds(0, 0, bitmap.Width(), bitmap.Height()));
}

QImage StretchToQImage(const TBitmap& bitmap, int width, int height, const QRect& part) {
    const QRect area = part.intersected(QRect(0, 0, width, height));
    // A zero width or height leaves the area empty, so the divisions below never divide by zero.
    if (bitmap.Empty() || area.isEmpty()) {
        return QImage();
    }
    QImage image(area.size(), QImage::Format_RGB32);
    if (image.isNull()) {  // more than Qt will hold
        return image;
    }
    std::vector<int> sourceX(static_cast<std::size_t>(area.width()));
    for (int x = 0; x < area.width(); ++x) {
        // The product is taken in 64 bits because position times source width can exceed an int. A
        // source 3 wide scaled to 6 gives columns 0, 0, 1, 1, 2, 2; a position below width stays
        // inside the source.
        sourceX[x] = static_cast<int>(std::int64_t{area.left() + x} * bitmap.Width() / width);
    }
    for (int y = 0; y < area.height(); ++y) {
        const auto sy = static_cast<int>(std::int64_t{area.top() + y} * bitmap.Height() / height);
        const std::uint32_t* src = bitmap.ScanLine(sy);
        auto* dst = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            dst[x] = src[sourceX[x]] | kOpaque;
        }
    }
    return image;
}
