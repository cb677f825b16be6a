#include "tools/decorscene/Thumbnail.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/FinishPattern.h"
#include "tools/decorscene/TextureSynthesis.h"

namespace decorscene {

namespace {

constexpr double kCornerRadius = 6.0;
constexpr double kPiecesAcross = 2.5;

}  // namespace

bool InThumbnailCorner(int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = std::clamp(px, kCornerRadius, kThumbnailWidth - kCornerRadius);
    const double cy = std::clamp(py, kCornerRadius, kThumbnailHeight - kCornerRadius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) > kCornerRadius * kCornerRadius;
}

void RenderThumbnail(const FinishPattern* pattern, const Swatch* swatch, const LinearRgb& flat,
                     const LinearRgb& grout, TBitmap& thumbnail) {
    // The finish flat, through the same sampling as the textures, unlit.
    SurfaceRegion region;
    region.width = kThumbnailWidth;
    region.height = kThumbnailHeight;
    region.needed.assign(static_cast<std::size_t>(region.width) * region.height, 1);
    region.light.assign(region.needed.size(), 1.0f);
    const double mmPerPixel = pattern ? kPiecesAcross *
                                            std::max(pattern->CellWidth(), pattern->CellHeight()) /
                                            kThumbnailWidth
                                      : 1.0;
    region.toPlane = *Homography::Flat(0, kThumbnailHeight, mmPerPixel).Inverse();
    SynthesizeTexture(region, pattern, swatch, flat, grout, Sampling::Filtered, 1, thumbnail);
    for (int y = 0; y < kThumbnailHeight; ++y) {
        std::uint32_t* row = thumbnail.ScanLine(y);
        for (int x = 0; x < kThumbnailWidth; ++x) {
            if (InThumbnailCorner(x, y)) {
                row[x] = clRed;
                continue;
            }
            double light =
                1.04 - 0.1 * (x + 0.5) / kThumbnailWidth - 0.1 * (y + 0.5) / kThumbnailHeight;
            if (x < 1 || y < 1) {
                light *= 1.1;
            } else if (x >= kThumbnailWidth - 1 || y >= kThumbnailHeight - 1) {
                light *= 0.82;
            }
            const auto lit = [light](std::uint8_t v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v * light), 0L, 255L));
            };
            TColor c = RGB(lit(RedOf(row[x])), lit(GreenOf(row[x])), lit(BlueOf(row[x])));
            // Only the corners may be the picker's see-through red.
            if (c == clRed) {
                c = RGB(254, 0, 0);
            }
            row[x] = c;
        }
    }
}

}  // namespace decorscene
