#pragma once

class TBitmap;

// A synthetic photograph-like picture: smooth gradients, a coarse pattern and fine grain,
// so that both the bitmap reader and a JPEG codec meet realistic work.
void PaintVariedPicture(TBitmap& bitmap, int width, int height);
