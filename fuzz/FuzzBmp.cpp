// Any bytes given to the bitmap reader.

#include "PictureReaderCheck.h"
#include "codec/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckPictureReader(
        data, size, [](TStream& stream, TBitmap& bitmap) { codec::ReadBmp(stream, bitmap); });
}
