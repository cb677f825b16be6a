#pragma once

#include "platform/Point.h"
#include "platform/Rect.h"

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
