#pragma once

#include <vector>

#include "kitchen/KitchenCatalogue.h"
#include "platform/graphics/Bitmap.h"
#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Materials.h"
#include "tools/kitchengen/Surfaces.h"

// The kitchen picture and the pieces cut from it: the base picture, one mask per layer and
// the layer's textures. All of them come from the same surface map, geometry and light.
namespace kitchen::gen {

Surface SurfaceOfLayer(const kitchen::Layer& layer);

class KitchenPicture {
  public:
    // Classifies every pixel and renders the base picture.
    KitchenPicture();

    const TBitmap& Base() const { return base_; }
    Surface SurfaceOfPixel(int x, int y) const {
        return map_[static_cast<std::size_t>(y) * kPictureWidth + x];
    }

    // The layer's mask: its surface's bounding box from the layer's origin, black where the
    // surface shows and white elsewhere. Throws std::logic_error if the surface reaches above
    // or left of the origin.
    void RenderMask(const kitchen::Layer& layer, TBitmap& mask) const;

    // The layer's surface finished in m, the size of the mask; outside the surface it holds
    // the base picture.
    void RenderTexture(const kitchen::Layer& layer, const Material& m, TBitmap& texture) const;

    // The mask's rectangle in the picture.
    TRect MaskRect(const kitchen::Layer& layer) const;

  private:
    std::vector<Surface> map_;
    TBitmap base_;
};

}  // namespace kitchen::gen
