#pragma once

class TBitmap;
class TStream;

// Decodes a whole JPEG file from the stream's position on into bitmap, at full size, with
// libjpeg's default decompression settings. libjpeg's fatal errors become EInvalidGraphic
// carrying libjpeg's message; its warnings are ignored.
void ReadJpeg(TStream& stream, TBitmap& bitmap);
