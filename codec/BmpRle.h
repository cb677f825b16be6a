#pragma once

#include <cstdint>
#include <span>

#include "codec/BmpHeader.h"

class TBitmap;

namespace codec {

// Decodes run-length encoded 8- and 4-bit data (runs, literal runs, line ends, deltas and
// the end-of-bitmap mark) into bitmap; pixels the data never sets stay black. The whole
// data is checked before the bitmap is touched, so a refused file leaves it as it was.
void DecodeBmpRle(const BmpHeader& header, std::span<const std::uint8_t> file, TBitmap& bitmap);

}  // namespace codec
