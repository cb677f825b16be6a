// JPEG through libjpeg-turbo's compressor, wrapped so that its errors come out as
// exceptions.

#include "platform/graphics/Bitmap.h"
#include "tools/render/JpegCompression.h"
#include "tools/render/PictureEncoders.h"
#include "tools/render/RenderErrors.h"

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality, JpegChroma chroma) {
    if (picture.Empty()) {
        throw ERenderError("cannot write an empty picture as JPEG");
    }
    return CompressJpegRows(picture, 0, picture.Height(), quality, chroma);
}
