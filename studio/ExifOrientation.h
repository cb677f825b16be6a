#pragma once

#include <cstdint>
#include <span>

class TBitmap;

namespace studio {

// The orientation a camera records in its Exif block (TIFF tag 0x0112), as the eight ways
// the stored rows and columns map to the upright picture:
//
//   1 as stored            2 mirrored left to right   3 turned 180 degrees
//   4 mirrored top to bottom                          5 mirrored along the main diagonal
//   6 stored turned 90 degrees anticlockwise: turn it 90 degrees clockwise to stand it up
//   7 mirrored along the other diagonal               8 turn 90 degrees anticlockwise
//
// The orientation in a file's bytes: the JPEG's first APP1 "Exif" segment before its scan,
// or a PNG's eXIf chunk before its pixels. 1 when there is none, when the tag is absent or
// holds no value from 1 to 8, and when the Exif block is damaged (every offset is checked
// against the block's end): the pixels themselves are intact, so the picture is shown as
// stored rather than refused. Reads nothing past the span's end and allocates nothing.
int ExifOrientation(std::span<const std::uint8_t> file);

// Stands the bitmap upright: applies the orientation read above (5 to 8 swap its width and
// height). Values outside 1 to 8 leave it as it is.
void ApplyExifOrientation(TBitmap& bitmap, int orientation);

}  // namespace studio
