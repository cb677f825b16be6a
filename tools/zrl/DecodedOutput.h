#pragma once

class TBitmap;
class TStream;
class TStringList;

namespace zrl {

// A bitmap as a binary PPM picture: "P6", width, height, 255, then red, green and blue
// bytes per pixel, rows top to bottom.
void WritePpm(const TBitmap& bitmap, TStream& out);

// Text lines, each followed by one LF.
void WriteLines(const TStringList& lines, TStream& out);

}  // namespace zrl
