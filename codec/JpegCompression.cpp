// The renderer's libjpeg-turbo compressions: their settings, and libjpeg's fatal errors as
// exceptions.

#include "codec/JpegCompression.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "codec/CodecErrors.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

// The context that CompressJpegRows sends through RunJpegJob's void pointer; the row count is
// absent because image_height already holds it.
struct RowsOfPicture {
    const TBitmap* picture;
    int top;
};

// TRUE makes libjpeg write all its tables, so the file stands alone. jpeg_finish_compress stores
// the final buffer and size in the job, and null is returned because libjpeg's own failures leave
// by longjmp.
const char* CompressRows(JpegJob& job, void* context) {
    const auto* rows = static_cast<const RowsOfPicture*>(context);
    jpeg_start_compress(&job.info, TRUE);
    WriteJpegRows(job.info, *rows->picture, 0, rows->top);
    jpeg_finish_compress(&job.info);
    return nullptr;
}

// Returns false after a fatal libjpeg error, its text in job->errors.
bool Run(JpegJob* job, int width, int height, int quality, JpegChroma chroma, JpegBody body,
         void* context) {
    // The jump may only land in a frame that is still live, so the compressor is created, set up
    // and run below this point.
    if (setjmp(job->errors.jump) != 0) {
        return false;
    }
    jpeg_create_compress(&job->info);
    jpeg_mem_dest(&job->info, &job->buffer, &job->size);
    SetJpegSettings(job->info, width, height, quality, chroma);
    if (const char* failure = body(*job, context)) {
        // Copies at most one byte less than the array holds; RunJpegJob zeroed the job, so the
        // text stays terminated.
        std::strncpy(job->errors.message, failure, sizeof job->errors.message - 1);
        return false;
    }
    return true;
}

}  // namespace

void SetJpegSettings(jpeg_compress_struct& info, int width, int height, int quality,
                     JpegChroma chroma) {
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    // Picks the file's colour space from in_color_space and fills comp_info, so it must follow the
    // input fields and precede the sampling factors.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (chroma == JpegChroma::Full) {
        // The defaults sample luminance 2 x 2 against each chroma sample; 1 x 1 is 4:4:4.
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    // libjpeg turns this into an interval in MCUs when compression starts: 7 for a 4:2:0 picture
    // 100 pixels wide.
    info.restart_in_rows = 1;
}

std::vector<std::uint8_t> RunJpegJob(int width, int height, int quality, JpegChroma chroma,
                                     bool keep, JpegBody body, void* context) {
    // Zeroed, so that destroying a compressor whose creation failed does nothing, and
    // jpeg_mem_dest, finding a null buffer, allocates one.
    JpegJob job{};
    job.info.err = InstallJpegErrors(job.errors);
    const bool compressed = Run(&job, width, height, quality, chroma, body, context);
    jpeg_destroy_compress(&job.info);
    std::vector<std::uint8_t> out;
    if (compressed && keep) {
        try {
            out.assign(job.buffer, job.buffer + job.size);
        } catch (...) {
            std::free(job.buffer);
            throw;
        }
    }
    std::free(job.buffer);
    if (!compressed) {
        throw ECodecError(std::string("cannot encode the picture as JPEG: ") + job.errors.message);
    }
    return out;
}

void WriteJpegRows(jpeg_compress_struct& info, const TBitmap& picture, int left, int top) {
    // jpeg_write_scanlines advances next_scanline, which makes it the loop counter: with top 32
    // and image_height 16, rows 32 to 47 go in.
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the row; its prototype predates const.
        auto* row = const_cast<std::uint32_t*>(
                        picture.ScanLine(top + static_cast<int>(info.next_scanline))) +
                    left;
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row)};
        jpeg_write_scanlines(&info, rows, 1);
    }
}

std::vector<std::uint8_t> CompressJpegRows(const TBitmap& picture, int top, int height, int quality,
                                           JpegChroma chroma) {
    RowsOfPicture rows{&picture, top};
    return RunJpegJob(picture.Width(), height, quality, chroma, true, CompressRows, &rows);
}

}  // namespace codec
