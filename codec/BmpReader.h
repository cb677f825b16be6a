#pragma once

class TBitmap;
class TStream;

namespace codec {

// Decodes a Windows bitmap file into bitmap: everything from the stream's position (the
// 14-byte "BM" file header) to its end is taken as the file, and the stream is left at its
// end. Throws EInvalidGraphic with a message naming what is wrong or unsupported; every
// check comes before the bitmap is touched, so a refused file leaves it as it was. The
// bitmap's listeners hear of the new picture (TBitmap::Changed).
void ReadBmp(TStream& stream, TBitmap& bitmap);

}  // namespace codec
