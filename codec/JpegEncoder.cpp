// JPEG through libjpeg-turbo's compressor, wrapped so that its errors come out as
// exceptions.

#include "codec/CodecErrors.h"
#include "codec/JpegCompression.h"
#include "codec/PictureEncoders.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality, JpegChroma chroma) {
    if (picture.Empty()) {
        throw ECodecError("cannot write an empty picture as JPEG");
    }
    return CompressJpegRows(picture, 0, picture.Height(), quality, chroma);
}

}  // namespace codec
