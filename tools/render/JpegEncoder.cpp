// JPEG through libjpeg-turbo's compressor, wrapped so that its errors come out as
// exceptions.

#include <cstdlib>
#include <new>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegErrors.h"
#include "tools/render/PictureEncoders.h"
#include "tools/render/RenderErrors.h"

namespace {

struct JpegJob {
    jpeg_compress_struct info;
    JpegErrors errors;
    unsigned char* buffer;  // the file, in memory libjpeg allocates with malloc
    unsigned long size;
};

// Returns false after a fatal libjpeg error, its text in job->errors.
bool Compress(JpegJob* job, const TBitmap* picture, int quality, JpegChroma chroma) {
    if (setjmp(job->errors.jump) != 0) {
        return false;
    }
    jpeg_compress_struct& info = job->info;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &job->buffer, &job->size);
    info.image_width = static_cast<JDIMENSION>(picture->Width());
    info.image_height = static_cast<JDIMENSION>(picture->Height());
    // Our pixels as libjpeg-turbo's blue, green, red, pad bytes: no conversion of ours.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (chroma == JpegChroma::Full) {
        // The defaults sample luminance 2 x 2 against each chroma sample; 1 x 1 is 4:4:4.
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the row; its prototype predates const.
        auto* row =
            const_cast<std::uint32_t*>(picture->ScanLine(static_cast<int>(info.next_scanline)));
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality, JpegChroma chroma) {
    if (picture.Empty()) {
        throw ERenderError("cannot write an empty picture as JPEG");
    }
    JpegJob job{};
    job.info.err = InstallJpegErrors(job.errors);
    const bool compressed = Compress(&job, &picture, quality, chroma);
    jpeg_destroy_compress(&job.info);
    std::vector<std::uint8_t> out;
    if (compressed) {
        try {
            out.assign(job.buffer, job.buffer + job.size);
        } catch (...) {
            std::free(job.buffer);
            throw;
        }
    }
    std::free(job.buffer);
    if (!compressed) {
        throw ERenderError(std::string("cannot encode the picture as JPEG: ") + job.errors.message);
    }
    return out;
}
