/*
 * Draws a finish as a small picture in two passes. SynthesizeTexture first fills the thumbnail
 * from a region made up here, with every pixel needed and a light of 1; PaintThumbnail then gets a
 * function that reads those pixels back and shades them. The first pass must therefore be finished
 * before the second starts.
 */
#include "tools/decorscene/Thumbnail.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/FinishPattern.h"
#include "tools/decorscene/TextureSynthesis.h"

namespace decorscene {

namespace {

constexpr double kPiecesAcross = 2.5;

}  // namespace

void RenderThumbnail(const FinishPattern* pattern, const Swatch* swatch, const LinearRgb& flat,
                     const LinearRgb& grout, TBitmap& thumbnail) {
    // The finish flat, through the same sampling as the textures, unlit.
    SurfaceRegion region;
    region.width = kThumbnailWidth;
    region.height = kThumbnailHeight;
    region.needed.assign(static_cast<std::size_t>(region.width) * region.height, 1);
    region.light.assign(region.needed.size(), 1.0f);
    // The cell's longer side sets the scale: a cell of 600 x 300 mm puts 1500 mm across the width.
    // A swatch needs a pattern with it, since SynthesizeTexture then reads both.
    const double mmPerPixel = pattern ? kPiecesAcross *
                                            std::max(pattern->CellWidth(), pattern->CellHeight()) /
                                            kThumbnailWidth
                                      : 1.0;
    region.toPlane = *Homography::Flat(0, kThumbnailHeight, mmPerPixel).Inverse();
    SynthesizeTexture(region, pattern, swatch, flat, grout, Sampling::Filtered, 1, thumbnail);
    scene::PaintThumbnail(thumbnail, [&thumbnail](int x, int y) {
        // This factor scales the stored sRGB bytes, not linear light. It falls from about 1.04 at
        // the top left to 0.84 at the bottom right. On the bright rim it can pass 1, so 230 at the
        // first pixel would become 263 and is clamped to 255.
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
        const TColor unlit = thumbnail.Pixel(x, y);
        return RGB(lit(RedOf(unlit)), lit(GreenOf(unlit)), lit(BlueOf(unlit)));
    });
}

}  // namespace decorscene
