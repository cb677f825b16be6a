/*
 * Shows a finish laid on a reduced copy of the photograph. The constructor makes that copy once,
 * and Lay can then be called repeatedly, as it leaves the copy unchanged. Lay brings the mask and
 * the surface's measures to the copy's size, has the region cut out and its texture drawn, and
 * copies the texture over the pixels that the cut marks.
 */
#include "studio/Preview.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <thread>

#include "platform/core/Errors.h"
#include "studio/Photograph.h"
#include "studio/StudioErrors.h"
#include "tools/decorscene/FinishPattern.h"
#include "tools/decorscene/SceneBuild.h"
#include "tools/decorscene/SceneManifest.h"
#include "tools/decorscene/TextureSynthesis.h"

namespace studio {

using namespace decorscene;

// Corners are pixel positions and shrink with the picture. Without them the millimetres per pixel
// grow instead: 2 at scale 0.5 becomes 4.
SurfaceSpec SurfaceAtScale(const SurfaceSpec& spec, double scale) {
    SurfaceSpec scaled = spec;
    if (scaled.corners) {
        for (PointD& p : *scaled.corners) {
            p = {p.x * scale, p.y * scale};
        }
    } else {
        scaled.mmPerPixel = spec.mmPerPixel / scale;
    }
    return scaled;
}

void DrawFinishTexture(const SurfaceRegion& region, const FinishSpec& finish, const Swatch* swatch,
                       int threads, TBitmap& texture) {
    // Without a swatch there is no pattern either, and the synthesis gets the plain colour, black
    // when the finish names none.
    const std::optional<FinishPattern> pattern =
        swatch != nullptr ? std::optional<FinishPattern>(finish) : std::nullopt;
    SynthesizeTexture(region, pattern ? &*pattern : nullptr, swatch,
                      ToLinear(finish.colour.value_or(clBlack)), ToLinear(finish.groutColour),
                      Sampling::Filtered, threads, texture);
}

Preview::Preview(const TBitmap& photo, int maxSide) {
    if (photo.Empty() || maxSide < 16) {
        throw EInvalidGraphic("a preview needs a photograph and a side of at least 16 pixels");
    }
    const int side = std::max(photo.Width(), photo.Height());
    if (side <= maxSide) {
        picture_.Assign(&photo);
        return;
    }
    // A photograph of 4000 x 3000 with a limit of 1000 becomes 1000 x 750. The lower bound of 1
    // keeps a very narrow picture from rounding to nothing.
    const cv::Size size(
        std::max(1, static_cast<int>(std::lround(photo.Width() * double(maxSide) / side))),
        std::max(1, static_cast<int>(std::lround(photo.Height() * double(maxSide) / side))));
    scale_ = static_cast<double>(size.width) / photo.Width();
    cv::Mat scaled;
    cv::resize(BgrOf(photo), scaled, size, 0, 0, cv::INTER_AREA);
    BitmapOf(scaled, picture_);
}

void Preview::Lay(const SurfaceSpec& spec, const cv::Mat& mask, const FinishSpec& finish,
                  const Swatch* swatch, TBitmap& out, int threads) const {
    // The photograph's size is worked back from the copy, so rounding can shift it: a height of
    // 3001 at scale 0.25 gives 750 and then 3000. The check below therefore allows one pixel.
    const cv::Size photoSize(static_cast<int>(std::lround(picture_.Width() / scale_)),
                             static_cast<int>(std::lround(picture_.Height() / scale_)));
    if (mask.type() != CV_8U || std::abs(mask.cols - photoSize.width) > 1 ||
        std::abs(mask.rows - photoSize.height) > 1) {
        throw EStudioError("a preview's mask must be an 8-bit picture of the photograph's size");
    }
    // decorscene's mask rule at the preview's size: dark on the surface, cut at 50 %.
    cv::Mat scaled;
    cv::resize(mask, scaled, cv::Size(picture_.Width(), picture_.Height()), 0, 0, cv::INTER_AREA);
    TBitmap rule;
    rule.SetSizeForOverwrite(scaled.cols, scaled.rows);
    for (int y = 0; y < scaled.rows; ++y) {
        const std::uint8_t* from = scaled.ptr<std::uint8_t>(y);
        std::uint32_t* to = rule.ScanLine(y);
        for (int x = 0; x < scaled.cols; ++x) {
            // Averaging leaves grey levels along the edge, and these are inverted too: 191, about
            // 75 % surface, becomes 64.
            const auto level = static_cast<std::uint8_t>(255 - from[x]);
            to[x] = RGB(level, level, level);
        }
    }
    const SurfaceSpec atPreview = SurfaceAtScale(spec, scale_);
    TBitmap cut;
    bool grey = false;
    const SurfaceRegion region = PrepareSurfaceRegion(atPreview, picture_, rule, cut, grey);

    TBitmap texture;
    DrawFinishTexture(
        region, finish, swatch,
        threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
        texture);
    // Drawing on a copy keeps picture_ fit for the next call, and out is not touched until
    // everything has succeeded.
    TBitmap laid;
    laid.Assign(&picture_);
    for (int y = 0; y < region.height; ++y) {
        const std::uint32_t* on = cut.ScanLine(y);
        const std::uint32_t* from = texture.ScanLine(y);
        // The cut and the texture start at the region's corner, the picture at its own: with left
        // 40 and top 30, their first pixel lands at (40, 30).
        std::uint32_t* to = laid.ScanLine(region.top + y) + region.left;
        for (int x = 0; x < region.width; ++x) {
            if (on[x] == clBlack) {
                to[x] = from[x];
            }
        }
    }
    out.Assign(&laid);
}

}  // namespace studio
