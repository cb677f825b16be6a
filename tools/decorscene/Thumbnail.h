#pragma once

#include "scene/ThumbnailFormat.h"
#include "tools/decorscene/LinearLight.h"

class TBitmap;

namespace decorscene {

class FinishPattern;
class Swatch;

// A picker's thumbnail of a finish (scene/ThumbnailFormat.h), drawn the way the demo
// library's are: the finish seen straight on under soft studio light from the top left with
// a slight bevel at the rim, and the key colour (pure red) only in the rounded corners.
// A swatch shows about two and a half pieces across (its layout and grout in view); a flat
// colour fills it. A pixel of the finish that comes out pure red is moved to (254, 0, 0).
using scene::kThumbnailHeight;
using scene::kThumbnailWidth;

void RenderThumbnail(const FinishPattern* pattern, const Swatch* swatch, const LinearRgb& flat,
                     const LinearRgb& grout, TBitmap& thumbnail);

}  // namespace decorscene
