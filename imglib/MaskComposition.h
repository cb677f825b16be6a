#pragma once

#include "platform/core/Point.h"
#include "platform/core/Rect.h"

class TBitmap;
class TCanvas;

// Lays a texture into a canvas through a mask, both with their top-left pixel on origin.
//
// The result is exactly that of three raster operations: the texture drawn with SRCERASE
// on a copy of the mask, then the mask drawn with SRCAND on the canvas, then that copy
// drawn with SRCPAINT on the canvas. Per pixel of the mask's rectangle that lies on the
// canvas, with M the mask's pixel, T the texture's and S the canvas's: where the texture
// covers it, (S AND M) OR (T AND NOT M); where it does not, M. Nothing else changes.
//
// It is done in one pass over the mask's rectangle, without the copy; `andMask` is the
// bitmap the second operation draws, normally the same as `mask` (when it is not, or when
// the canvas is one of the source bitmaps, the three operations are run as they are).
// A missing or empty mask draws nothing. The canvas's copy mode ends as SRCPAINT, its
// bitmap hears of a change once for each of the last two operations that drew something,
// and the result is the part of the canvas that changed (empty when none).
TRect ComposeThroughMask(TCanvas& canvas, TPoint origin, const TBitmap* mask,
                         const TBitmap* texture, const TBitmap* andMask);

// The composition as the three raster operations that define it, run as they are (the
// copy of the mask made and drawn): ComposeThroughMask's result by another road, which it
// takes itself when it cannot fuse them. Returns the part of the canvas the two drawing
// operations reach.
TRect ComposeInThreePasses(TCanvas& canvas, TPoint origin, const TBitmap* mask,
                           const TBitmap* texture, const TBitmap* andMask);

// ApplyTexture's copy, composition and copy back in one pass: `work` becomes a copy of
// `shown` with the texture laid in as ComposeThroughMask on work's canvas would, and `shown`
// then holds the same pixels. Pixels, work's copy mode and the change reports of both
// bitmaps are those of work.Assign(&shown), ComposeThroughMask and shown.Assign(&work); only
// the pass over the pixels is shared. Reuses work's storage when it is large enough.
// Returns the part of shown that changed (empty when none).
TRect ApplyThroughMask(TBitmap& shown, TBitmap& work, TPoint origin, const TBitmap* mask,
                       const TBitmap* texture, const TBitmap* andMask);
