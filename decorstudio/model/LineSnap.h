#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "tools/decorscene/SceneManifest.h"

class TBitmap;

// The photograph's straight edges (the scene-making module's detector), found once, and the
// two ways the tools snap to them: a dragged corner to a nearby crossing of two edges, a
// polygon's edges onto the edges they run along (rooms are mostly straight).
class LineSnap {
  public:
    explicit LineSnap(const TBitmap& photo);
    ~LineSnap();

    // The crossing nearest to p within radius pixels, if any.
    std::optional<decorscene::PointD> Crossing(decorscene::PointD p, double radius) const;
    // The polygon with its edges moved onto the edges within tolerance pixels.
    std::vector<decorscene::PointD> Polygon(const std::vector<decorscene::PointD>& vertices,
                                            double tolerance) const;

  private:
    struct Lines;
    std::unique_ptr<Lines> lines_;
};
