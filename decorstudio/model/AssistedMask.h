#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "decorstudio/model/SurfaceMask.h"

class TBitmap;

// The assisted mask of one surface (the scene-making module's MaskSession: a graph cut from a
// box, refined by points marked inside and outside the surface), in the model's terms.
class AssistedMask {
  public:
    // photo must outlive the object and keep its pixels.
    explicit AssistedMask(const TBitmap& photo);
    ~AssistedMask();

    // Starts over with the box from a to b (either order) and returns the mask. EDecorStudio
    // for a box too small or covering the whole photograph; nothing changes then.
    SurfaceMask SetBox(decorscene::PointD a, decorscene::PointD b);
    // Adds a point inside or outside the surface and returns the new mask. EDecorStudio before
    // a box or for a point outside the photograph.
    SurfaceMask AddPoint(decorscene::PointD p, bool inside, double radius = 0);
    bool HasBox() const;
    // Starts over with the box and all the points at once (the mask an undo brought back
    // is taken up again) and returns the mask.
    SurfaceMask Replay(decorscene::PointD a, decorscene::PointD b,
                       const std::vector<std::pair<decorscene::PointD, bool>>& points);

  private:
    SurfaceMask Current() const;

    struct Session;
    std::unique_ptr<Session> session_;
};
