#pragma once

class TBitmap;
class TStream;

// Decodes a Windows bitmap file, from its 14-byte "BM" file header on, into bitmap.
// Throws EInvalidGraphic with a message naming what is wrong or unsupported.
void ReadBmp(TStream& stream, TBitmap& bitmap);
