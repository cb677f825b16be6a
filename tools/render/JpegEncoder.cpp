// JPEG through libjpeg-turbo's compressor, wrapped so that its errors come out as
// exceptions.

#include "platform/graphics/Bitmap.h"
#include "tools/render/JpegCompression.h"
#include "tools/render/PictureEncoders.h"
#include "tools/render/RenderErrors.h"

namespace {

// The context is the picture given to EncodeJpeg. Null is the only result: a fatal error in these
// calls is libjpeg's own and jumps to Run instead of returning.
const char* CompressPicture(JpegJob& job, void* context) {
    jpeg_start_compress(&job.info, TRUE);
    WriteJpegRows(job.info, *static_cast<const TBitmap*>(context), 0, 0);
    jpeg_finish_compress(&job.info);
    return nullptr;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality, JpegChroma chroma) {
    if (picture.Empty()) {
        throw ERenderError("cannot write an empty picture as JPEG");
    }
    // JpegBody takes a plain void*, so const is cast away here; CompressPicture puts it back
    // before it reads.
    return RunJpegJob(picture.Width(), picture.Height(), quality, chroma, true, CompressPicture,
                      const_cast<void*>(static_cast<const void*>(&picture)));
}
