#pragma once

#include <optional>

#include "tools/kitchengen/Rgb.h"

// What stands in front of the refinishable surfaces or is set into them: bar handles, a tea
// towel, the tap, a cutting board, a fruit bowl, a utensil jar, the sink and the hob. Their
// pixels are white in the masks and survive every finish; their shadows are part of the
// surfaces' light.
namespace kitchen::gen {

// The prop's colour at (x, y), or nothing when no prop covers the point.
std::optional<Rgb> PropAt(double x, double y);

// Shade the props cast: 1 where nothing shades the point.
double PropShadowOnWorktop(double x, double y);
double PropShadowOnFronts(double x, double y);

// The sink's back edge: the worktop's cut face shows in the opening above this row.
bool InSinkCutFace(double x, double y);

}  // namespace kitchen::gen
