#pragma once

#include <string>

#include "platform/graphics/Bitmap.h"
#include "scene/FinishSwatch.h"
#include "tools/kitchengen/Materials.h"
#include "tools/kitchengen/Surfaces.h"

// The floor's and the countertop's finishes as flat swatches (scene/FinishSwatch.h), for
// laying them on a customer's photograph: the material laid as on its surface, seen straight
// on in even light (its albedo), over a patch of real size, laid straight without grout.
namespace kitchen::gen {

// Whether the finishes of surface s get swatches.
bool HasFlatSwatch(Surface s);

// The swatch picture of m on surface s (at most 256 pixels a side), and its keys: the finish's
// texture resource texture, its picture's resource picture.
scene::FinishSwatch RenderFlatSwatch(Surface s, const Material& m, const std::string& texture,
                                     const std::string& picture, TBitmap& swatch);

}  // namespace kitchen::gen
