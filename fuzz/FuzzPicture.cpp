// Any bytes given to the reader of the picture files users name: told apart by their first
// bytes, PNG through libpng, JPEG and BMP through their readers.

#include "PictureReaderCheck.h"
#include "codec/PictureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckPictureReader(data, size, [](TMemoryStream& file, TBitmap& bitmap) {
        codec::ReadPictureFrom(file, bitmap);
    });
}
