#pragma once

#include <cstdint>

#include "tools/decorscene/Homography.h"

class TBitmap;

namespace decorscene {

// The real area of a surface, from its mask and the map of the picture onto its plane:
//
//     area = sum over the mask's pixels of |footprint|,
//
// a pixel's footprint being the quadrilateral its four corners map to on the plane (a
// homography maps a square to a quadrilateral, so the sum is exact for each pixel the mask
// holds whole). A pixel with a corner on or past the plane's horizon (w <= 0 where the
// surface's own side has w > 0) has no finite footprint: it counts as none and is counted
// apart, so a mask drawn over the horizon is measured up to it and says how much it left out.
struct MeasuredArea {
    double m2 = 0;
    std::int64_t pixels = 0;       // the mask's pixels
    std::int64_t pastHorizon = 0;  // of those, left out

    // The share of the mask left out, 0 to 1.
    double LeftOut() const { return pixels > 0 ? double(pastHorizon) / double(pixels) : 0; }
};

// mask (black the surface) sits with its top-left pixel at (left, top) on the picture;
// toPlane takes picture positions (continuous pixels) to millimetres with w > 0 on the
// surface's side of the horizon (SurfaceRegion::toPlane).
MeasuredArea MeasureArea(const TBitmap& mask, int left, int top, const Homography& toPlane);

}  // namespace decorscene
