#pragma once

#include "tools/decorscene/LinearLight.h"

class TBitmap;

namespace decorscene {

class FinishPattern;
class Swatch;

// A picker's thumbnail of a finish, drawn the way the demo library's are: 58 x 47 pixels,
// the finish seen straight on under soft studio light from the top left with a slight bevel
// at the rim, and pure red (the pickers' see-through colour) only in the rounded corners.
// A swatch shows about two and a half pieces across (its layout and grout in view); a flat
// colour fills it. A pixel of the finish that comes out pure red is moved to (254, 0, 0).
constexpr int kThumbnailWidth = 58;
constexpr int kThumbnailHeight = 47;

void RenderThumbnail(const FinishPattern* pattern, const Swatch* swatch, const LinearRgb& flat,
                     const LinearRgb& grout, TBitmap& thumbnail);

// Whether pixel (x, y) of a thumbnail lies outside its rounded outline.
bool InThumbnailCorner(int x, int y);

}  // namespace decorscene
