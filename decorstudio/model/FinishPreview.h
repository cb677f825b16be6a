#pragma once

#include <map>
#include <memory>
#include <string>

#include "decorstudio/model/SurfaceMask.h"
#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/Manifest.h"

class Swatch;

// The window's preview side: about a screen's, so that a 12-megapixel photograph lays a
// finish in a fraction of a second (bench/StudioPreviewBench.cpp).
constexpr int kScreenPreviewSide = 1600;

// The photograph at screen resolution with finishes laid on it as decorscene's build lays
// them (tools/decorscene: FinishPattern, Homography, LinearLight, SceneBuild's region), only
// on fewer pixels: the photograph, the masks and the corners are scaled by Scale(), and the
// mask's edge is blended by how much of each preview pixel it covers, so it stays smooth.
// What is saved is built at full quality by decorscene itself.
class FinishPreview {
  public:
    // photo is shrunk (by box averages) until its longer side is at most maxSide; a smaller
    // one is kept as it is.
    FinishPreview(const TBitmap& photo, int maxSide);
    ~FinishPreview();

    double Scale() const { return scale_; }
    // The shrunk photograph, the picture Lay draws on.
    const TBitmap& Photo() const { return photo_; }

    // Lays finish on the surface (spec's light and geometry, mask at the photograph's full
    // size) into picture, which holds Photo() or an earlier Lay's result. Nothing happens
    // for a surface whose mask is empty or whose geometry is not set yet. EStudioError
    // naming the swatch that cannot be read.
    void Lay(const SurfaceSpec& spec, const SurfaceMask& mask, const FinishSpec& finish,
             TBitmap& picture);

  private:
    const Swatch& SwatchOf(const std::string& path);

    TBitmap photo_;
    double scale_ = 1;
    // Swatches are read once, in linear light with their mip chains.
    std::map<std::string, std::unique_ptr<Swatch>> swatches_;
};
