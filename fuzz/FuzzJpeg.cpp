// Any bytes given to the JPEG reader.

#include "PictureReaderCheck.h"
#include "codec/JpegReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckPictureReader(
        data, size, [](TStream& stream, TBitmap& bitmap) { codec::ReadJpeg(stream, bitmap); });
}
