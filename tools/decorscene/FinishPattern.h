#pragma once

#include "tools/decorscene/SceneManifest.h"

namespace decorscene {

// How a finish is laid on its surface's plane: which piece (tile or plank) a point in
// millimetres falls on and where on the swatch picture it lands.
//
// Every piece takes its swatch's real size plus the grout, with half the grout on each side,
// so the swatch's bottom-left corner sits at (g/2, g/2) mm from the pattern's origin (at the
// origin without grout). The swatch's x axis runs along the surface's X axis, its y axis
// up the surface's Y axis (the picture's top row is its far edge). Rotation turns the
// pattern counter-clockwise about the origin. Rows of `half` and `third` are offset by half
// and a third of a piece; `herringbone` lays the swatch as a plank (its width the length)
// alternately along X and along Y. A seed gives each piece a turn by 180 degrees or not and
// a shift of the swatch, both from a hash of the piece and the seed.
class FinishPattern {
  public:
    explicit FinishPattern(const FinishSpec& finish);

    struct Hit {
        float s = 0;  // on the swatch, in units of the picture, from its left
        float t = 0;  // from its top
        // How much of a footprint of the given size about the point lies on the swatch
        // rather than on the grout: 1 well inside a piece, 0 well inside a joint.
        float cover = 1;
    };

    // The swatch point at (x, y) mm, seen through a footprint `footprint` mm across.
    Hit At(double x, double y, double footprint) const;

    // One piece's width and height in mm, grout included.
    double CellWidth() const { return cellW_; }
    double CellHeight() const { return cellH_; }
    // The side of one texel of a swatch picture of w x h pixels on the plane, in mm (the
    // mean of its width and height).
    double TexelMm(int w, int h) const { return 0.5 * (width_ / w + height_ / h); }

  private:
    Hit InPiece(double lu, double lv, long long i, long long j, bool turned,
                double footprint) const;

    double width_;
    double height_;
    double invWidth_;  // reciprocals, for multiplying in the per-sample path
    double invHeight_;
    double grout_;
    double cellW_;
    double cellH_;
    double invCellW_;
    double invCellH_;
    double cos_;
    double sin_;
    Layout layout_;
    bool vary_;
    std::uint32_t seed_;
};

}  // namespace decorscene
