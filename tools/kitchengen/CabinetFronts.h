#pragma once

#include "tools/kitchengen/Materials.h"

// The cabinet fronts: shaker doors and drawers, a frame of stiles and rails around a recessed
// panel, in the kitchen's light.
namespace kitchen::gen {

// Index into Fronts() of the front at (x, y), or -1.
int FrontIndexAt(double x, double y);

// The colour of front `index` finished in m at picture point (x, y).
Rgb ShadeFront(const Material& m, int index, double x, double y);

}  // namespace kitchen::gen
