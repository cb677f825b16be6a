#pragma once

class TBitmap;
class TStream;

namespace codec {

// Decodes a whole JPEG file, everything from the stream's position to its end, into bitmap
// at full size, with libjpeg's default decompression settings; grey, CMYK and YCCK pictures
// become RGB. libjpeg's fatal errors become EInvalidGraphic "JPEG: <libjpeg's message>";
// its warnings are ignored. A picture refused before decoding leaves the bitmap as it was;
// one that fails while decoding leaves it empty.
void ReadJpeg(TStream& stream, TBitmap& bitmap);

}  // namespace codec
