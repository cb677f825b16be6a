#pragma once

#include <vector>

#include "tools/decorscene/LinearLight.h"

class TBitmap;

namespace decorscene {

// A finish's flat picture in linear light, with its mip chain: level k is level k - 1
// averaged over 2 x 2 texels (a side of odd length keeps its last texel's weight right by
// averaging the texels it covers), down to 1 x 1. The picture repeats in both directions.
class Swatch {
  public:
    explicit Swatch(const TBitmap& picture);

    // The colour at (s, t), in units of the whole picture (s across from the left, t down
    // from the top, both wrapping around), seen through a footprint of `texels` texels of
    // level 0: bilinear within the two nearest levels and linear between them.
    LinearRgb Sample(float s, float t, float texels) const;
    // The picture's mean colour (its last level).
    LinearRgb Mean() const;

    int Width() const { return levels_.front().width; }
    int Height() const { return levels_.front().height; }

  private:
    struct Level {
        int width;
        int height;
        std::vector<LinearRgb> texels;
    };
    LinearRgb Bilinear(const Level& level, float s, float t) const;

    std::vector<Level> levels_;
};

}  // namespace decorscene
