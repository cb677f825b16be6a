// JPEG through libjpeg-turbo's compressor, wrapped so that its errors come out as
// exceptions.

#include "codec/CodecErrors.h"
#include "codec/JpegCompression.h"
#include "codec/PictureEncoders.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

const char* CompressPicture(JpegJob& job, void* context) {
    jpeg_start_compress(&job.info, TRUE);
    WriteJpegRows(job.info, *static_cast<const TBitmap*>(context), 0, 0);
    jpeg_finish_compress(&job.info);
    return nullptr;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality, JpegChroma chroma) {
    if (picture.Empty()) {
        throw ECodecError("cannot write an empty picture as JPEG");
    }
    return RunJpegJob(picture.Width(), picture.Height(), quality, chroma, true, CompressPicture,
                      const_cast<void*>(static_cast<const void*>(&picture)));
}

}  // namespace codec
