#pragma once

#include "platform/graphics/Bitmap.h"
#include "scene/ThumbnailFormat.h"
#include "tools/kitchengen/Materials.h"
#include "tools/kitchengen/Surfaces.h"

// Picker thumbnails: a swatch of a finish as it is laid on its surface (a board of wood for
// a front, staves or slab for the worktop, planks or tiles for the floor), of the size
// scene/ThumbnailFormat.h gives.
// The picker draws it at (4, 4) in a 66 x 55 cell and shows its background wherever the
// swatch is pure red: the swatch's corners are pure red, so it looks rounded.
namespace kitchen::gen {

using scene::kThumbnailHeight;
using scene::kThumbnailWidth;

void RenderThumbnail(Surface s, const Material& m, TBitmap& thumbnail);

}  // namespace kitchen::gen
