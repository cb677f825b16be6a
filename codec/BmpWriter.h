#pragma once

class TBitmap;
class TStream;

namespace codec {

// Writes picture as a 24-bit Windows bitmap file: the 14-byte file header, a 40-byte info
// header (72 dots per inch), then the rows bottom-up, each padded to 4 bytes. What ReadBmp
// reads back to the same pixels. The stream's EWriteError when it takes fewer bytes.
void WriteBmp(const TBitmap& picture, TStream& stream);

}  // namespace codec
