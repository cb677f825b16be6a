#pragma once

#include "platform/core/Color.h"
#include "tools/kitchengen/Materials.h"

// The three refinishable surfaces of the picture and how one pixel of each is rendered.
namespace kitchen::gen {

enum class Surface { None, Cabinet, Countertop, Floor };

// The surface that shows at picture point (x, y); None where a prop stands in front or
// where the point is no surface at all.
Surface SurfaceAt(double x, double y);

// Pixel (px, py), which lies on surface s, finished in m: the mean of several samples, so
// grain, joints and edges do not alias. The surface at the pixel's centre decides which part
// of the surface all samples belong to.
TColor RenderSurfacePixel(Surface s, const Material& m, int px, int py);

// One sample of the surface at (x, y) as part of the surface found at the pixel's centre.
Rgb ShadeSurface(Surface s, const Material& m, double x, double y, double centreX, double centreY);

}  // namespace kitchen::gen
