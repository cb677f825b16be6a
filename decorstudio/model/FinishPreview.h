#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "decorstudio/model/SurfaceMask.h"
#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/SceneManifest.h"

namespace decorscene {
class Swatch;
}  // namespace decorscene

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

    // Lays finish on the surface (the surface's light and geometry, mask at the photograph's full
    // size) into picture, which holds Photo() or an earlier Lay's result. Nothing happens
    // for a surface whose mask is empty or whose geometry is not set yet. EDecorStudio
    // naming the swatch that cannot be read.
    //
    // The mask's share of each preview pixel and each laid finish are kept for the last few
    // masks and finishes (kKept), so that a scene whose other surfaces did not change lays
    // only the one that did.
    void Lay(const decorscene::SurfaceSpec& spec, const std::shared_ptr<const SurfaceMask>& mask,
             const decorscene::FinishSpec& finish, TBitmap& picture);
    static constexpr std::size_t kKept = 12;

  private:
    // One mask at the preview's size: each pixel's share of the surface (0 to 255), and the
    // mask cut at half.
    struct Shares {
        std::shared_ptr<const SurfaceMask> mask;
        std::vector<std::uint8_t> share;
        std::unique_ptr<TBitmap> cut = std::make_unique<TBitmap>();
        bool any = false;
    };
    // One finish laid on one surface: its region's pixels and shares.
    struct Layer {
        std::shared_ptr<const SurfaceMask> mask;
        std::string key;  // the surface's geometry and light and the finish, as text
        int left = 0;
        int top = 0;
        std::unique_ptr<TBitmap> texture = std::make_unique<TBitmap>();
        std::vector<std::uint8_t> share;  // the region's, row by row
    };
    const decorscene::Swatch& SwatchOf(const std::string& path);
    const Shares& SharesOf(const std::shared_ptr<const SurfaceMask>& mask);
    Layer MakeLayer(const decorscene::SurfaceSpec& spec, const Shares& shares,
                    const decorscene::FinishSpec& finish);

    TBitmap photo_;
    double scale_ = 1;
    // Swatches are read once, in linear light with their mip chains.
    std::map<std::string, std::unique_ptr<decorscene::Swatch>> swatches_;
    std::deque<Shares> shares_;
    std::deque<Layer> layers_;
};
