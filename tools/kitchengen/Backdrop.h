#pragma once

#include "tools/kitchengen/Rgb.h"

// The room around the refinishable surfaces: ceiling and lights, the soffit and the
// appliances of the tall block, the plastered return beside it, the back wall with its
// window, tiled backsplash, open shelves and hood, the gaps between the fronts and the toe
// kick.
namespace kitchen::gen {

Rgb Backdrop(double x, double y);

}  // namespace kitchen::gen
