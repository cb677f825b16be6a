#include "tools/kitchengen/FlatSwatches.h"

#include <algorithm>
#include <cmath>

#include "tools/kitchengen/Layouts.h"
#include "tools/kitchengen/Lighting.h"
#include "tools/kitchengen/Rgb.h"

namespace kitchen::gen {

namespace {

constexpr int kMaxSide = 256;

}  // namespace

bool HasFlatSwatch(Surface s) {
    return s == Surface::Floor || s == Surface::Countertop;
}

scene::FinishSwatch RenderFlatSwatch(Surface s, const Material& m, const std::string& texture,
                                     const std::string& picture, TBitmap& swatch) {
    // The patch in cm: a few pieces of a floor (two planks or tiles across, two along), or a
    // stretch of seamless stone.
    const bool pieces = s == Surface::Floor && m.pieceWidth > 0;
    const double width = pieces ? std::clamp(2 * m.pieceWidth, 20.0, 240.0) : 80.0;
    const double height = pieces ? std::clamp(2 * m.pieceLength, 20.0, 240.0) : 60.0;
    const double perCm = kMaxSide / std::max(width, height);
    const int w = std::max(1, static_cast<int>(std::lround(width * perCm)));
    const int h = std::max(1, static_cast<int>(std::lround(height * perCm)));
    swatch.SetSize(w, h);
    const double fp = 1.0 / perCm;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The swatch's top row is the patch's far edge.
            const double px = (x + 0.5) * fp;
            const double pz = (h - y - 0.5) * fp;
            const LaidPoint laid = s == Surface::Floor ? LayFloor(m, px, pz + 130.0, fp, fp)
                                                       : LayWorktop(m, px + 40.0, pz, fp, fp);
            swatch.SetPixel(x, y,
                            ToColor(Mix(Albedo(m, laid.point), m.joint, laid.joint) * kRoomLight));
        }
    }
    scene::FinishSwatch keys;
    keys.texture = texture;
    keys.picture = picture;
    keys.widthMm = 10 * width;
    keys.heightMm = 10 * height;
    return keys;
}

}  // namespace kitchen::gen
