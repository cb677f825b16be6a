#pragma once

#include "tools/kitchengen/Materials.h"

// The floor, in perspective from the toe kick to the picture's bottom edge.
namespace kitchen::gen {

Rgb ShadeFloor(const Material& m, double x, double y);

}  // namespace kitchen::gen
