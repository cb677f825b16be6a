#pragma once

class TBitmap;
class TStream;

namespace codec {

// Writes picture as a binary PPM (P6) file: "P6", width, height, 255, each followed by one
// whitespace byte, then red, green and blue bytes per pixel, rows top to bottom, a row at a
// time. The stream's EWriteError when it takes fewer bytes.
void WritePpm(const TBitmap& picture, TStream& stream);

}  // namespace codec
