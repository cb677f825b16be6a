/*
 * Draws the kitchen once and cuts the layers' pictures from it. The constructor classifies each
 * pixel by its centre into a surface map and renders the base picture alongside; masks and
 * textures are later read off that map over one shared rectangle, which keeps them aligned pixel
 * for pixel. Pixels of a surface are shaded in a given finish, while the others come from a
 * smoothed sampling of the whole scene in its base finishes.
 */
#include "tools/kitchengen/KitchenPicture.h"

#include <stdexcept>
#include <string>

#include "tools/kitchengen/Backdrop.h"
#include "tools/kitchengen/CabinetFronts.h"
#include "tools/kitchengen/Floor.h"
#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Props.h"
#include "tools/kitchengen/Worktop.h"

namespace kitchen::gen {

namespace {

// The constructor asks only for real surfaces; None shares the cabinet's case to keep the switch
// complete.
const Material& BaseFinish(Surface s) {
    switch (s) {
        case Surface::Countertop:
            return BaseCountertopFinish();
        case Surface::Floor:
            return BaseFloorFinish();
        case Surface::Cabinet:
        case Surface::None:
            break;
    }
    return BaseCabinetFinish();
}

// The whole scene at one point, in its base finishes.
Rgb SceneSample(double x, double y) {
    // Tested from front to back, the first hit winning: a prop hides the front or worktop behind
    // it, and the backdrop takes what is left.
    if (auto c = PropAt(x, y)) {
        return *c;
    }
    const int front = FrontIndexAt(x, y);
    if (front >= 0) {
        return ShadeFront(BaseCabinetFinish(), front, x, y);
    }
    const WorktopPart part = WorktopPartAt(x, y);
    if (part != WorktopPart::None) {
        return ShadeWorktop(BaseCountertopFinish(), part, x, y);
    }
    if (y >= kFloorTop) {
        return ShadeFloor(BaseFloorFinish(), x, y);
    }
    return Backdrop(x, y);
}

// Outlines of props and fittings are smoothed with 2 x 2 samples.
TColor BackgroundPixel(int px, int py) {
    // Samples lie at 0.25 and 0.75 of the pixel each way. If three hit a prop and one the cabinet
    // front beside it, a quarter of the colour is the front's base finish.
    Rgb sum;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            sum += SceneSample(px + 0.25 + 0.5 * i, py + 0.25 + 0.5 * j);
        }
    }
    return ToColor(sum * 0.25);
}

// Sizes bitmap to rect r and sets each of its pixels to pixel(px, py) of the picture's
// point (px, py) that it stands for.
template <typename Pixel>
void FillRect(const TRect& r, TBitmap& bitmap, Pixel pixel) {
    bitmap.SetSize(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < r.Width(); ++x) {
            row[x] = pixel(r.Left + x, r.Top + y);
        }
    }
}

}  // namespace

// Compares addresses, so pass the catalogue's own layer objects: a copy of the floor layer would
// count as Cabinet.
Surface SurfaceOfLayer(const kitchen::Layer& layer) {
    if (&layer == &kitchen::kCountertop) {
        return Surface::Countertop;
    }
    if (&layer == &kitchen::kFloor) {
        return Surface::Floor;
    }
    return Surface::Cabinet;
}

KitchenPicture::KitchenPicture() : map_(std::size_t(kPictureWidth) * kPictureHeight) {
    base_.SetSize(kPictureWidth, kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        std::uint32_t* row = base_.ScanLine(y);
        for (int x = 0; x < kPictureWidth; ++x) {
            const Surface s = SurfaceAt(x + 0.5, y + 0.5);
            map_[std::size_t(y) * kPictureWidth + x] = s;
            row[x] = s == Surface::None ? BackgroundPixel(x, y)
                                        : RenderSurfacePixel(s, BaseFinish(s), x, y);
        }
    }
}

TRect KitchenPicture::MaskRect(const kitchen::Layer& layer) const {
    const Surface s = SurfaceOfLayer(layer);
    // Starts inverted, so a surface without pixels leaves right at 0 and fails the check below.
    // Right and bottom are exclusive, hence the + 1.
    int left = kPictureWidth, top = kPictureHeight, right = 0, bottom = 0;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            if (SurfaceOfPixel(x, y) == s) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (left < layer.originX || top < layer.originY || right <= left) {
        throw std::logic_error("Surface " + std::string(layer.name) +
                               " does not lie right of and below its origin");
    }
    // Begins at the layer's origin, not at the first surface pixel: with origin 10 and surface
    // columns 12 to 19, the width is 10 and the first two columns lie outside the surface.
    return {layer.originX, layer.originY, right, bottom};
}

void KitchenPicture::RenderMask(const kitchen::Layer& layer, TBitmap& mask) const {
    const Surface s = SurfaceOfLayer(layer);
    FillRect(MaskRect(layer), mask,
             [&](int px, int py) { return SurfaceOfPixel(px, py) == s ? clBlack : clWhite; });
}

void KitchenPicture::RenderTexture(const kitchen::Layer& layer, const Material& m,
                                   TBitmap& texture) const {
    const Surface s = SurfaceOfLayer(layer);
    FillRect(MaskRect(layer), texture, [&](int px, int py) {
        return SurfaceOfPixel(px, py) == s ? RenderSurfacePixel(s, m, px, py) : base_.Pixel(px, py);
    });
}

}  // namespace kitchen::gen
