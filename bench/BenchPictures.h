#pragma once

#include <cstdint>
#include <vector>

class TBitmap;

// A synthetic photograph-like picture: smooth gradients, a coarse pattern and fine grain,
// so that both the bitmap reader and a JPEG codec meet realistic work.
void PaintVariedPicture(TBitmap& bitmap, int width, int height);

// The picture as a 24-bit Windows bitmap file, as TBitmap::SaveToStream writes it.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap);

// The picture as a baseline JPEG file (4:2:0, Huffman tables optimised off), by the tests'
// libjpeg encoder.
std::vector<std::uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality);
