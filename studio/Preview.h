#pragma once

#include <opencv2/core.hpp>

#include "platform/graphics/Bitmap.h"

namespace decorscene {
struct FinishSpec;
struct SurfaceRegion;
struct SurfaceSpec;
class Swatch;
}  // namespace decorscene

namespace studio {

// The surface as a copy of the photograph scaled by scale sees it: its corners moved with the
// pixels, or its mm a pixel divided by scale. Everything else as it is.
decorscene::SurfaceSpec SurfaceAtScale(const decorscene::SurfaceSpec& spec, double scale);

// The finish's texture over a surface's region (decorscene::PrepareSurfaceRegion), as the
// library's build draws it: its pattern and swatch, or its colour (swatch nullptr), the
// grout, filtered sampling, on threads threads.
void DrawFinishTexture(const decorscene::SurfaceRegion& region,
                       const decorscene::FinishSpec& finish, const decorscene::Swatch* swatch,
                       int threads, TBitmap& texture);

// A finish laid on one surface of the photograph at screen resolution, in the room's light,
// while the user chooses: decorscene's own texture synthesis (the build's sampling, light
// and pattern) on a copy of the photograph scaled to at most maxSide pixels a side, so the
// preview shows what the library will.
//
// The scaled copy is made once (area averaging); each Lay scales the surface's mask the same
// way (cut at 50 %), its corners or scale with it, and lays the finish over the mask.
class Preview {
  public:
    static constexpr int kDefaultSide = 1600;

    // EInvalidGraphic for an empty photograph or a maxSide below 16.
    Preview(const TBitmap& photo, int maxSide = kDefaultSide);

    // Preview pixels per photograph pixel (1 for a photograph that fits).
    double Scale() const { return scale_; }
    // The scaled photograph, without finishes.
    const TBitmap& Picture() const { return picture_; }

    // Writes into out the scaled photograph with the finish laid on the surface: the surface's
    // corners (photograph pixels) and size or its mm-per-pixel, reference and shading, as
    // the manifest has them; mask the surface's at the photograph's size, 8-bit, non-zero on
    // the surface (MaskSession::Mask()); swatch the finish's picture as decorscene holds it,
    // built once by the caller (nullptr for a colour finish). threads: 0 for one per core.
    //
    // EStudioError for a mask of another size; EManifestError for a mask with no surface
    // left at the preview's size or corners that fix no perspective. out is then unchanged.
    void Lay(const decorscene::SurfaceSpec& spec, const cv::Mat& mask,
             const decorscene::FinishSpec& finish, const decorscene::Swatch* swatch, TBitmap& out,
             int threads = 0) const;

  private:
    double scale_ = 1;
    TBitmap picture_;
};

}  // namespace studio
