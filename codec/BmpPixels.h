#pragma once

#include <cstdint>
#include <span>

#include "codec/BmpHeader.h"

class TBitmap;

namespace codec {

// Decodes the rows of an uncompressed or bit-field picture into bitmap. The pixel data must
// be in the file whole (the last row may lack its padding); that is checked before the
// bitmap is touched, so a refused file leaves it as it was.
void DecodeBmpPixels(const BmpHeader& header, std::span<const std::uint8_t> file, TBitmap& bitmap);

}  // namespace codec
