// PNG through libpng, wrapped so that its errors come out as exceptions.

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "codec/CodecErrors.h"
#include "codec/PictureEncoders.h"
#include "codec/PictureFormat.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

// libpng's fatal errors longjmp out of its own code, so everything the jump passes over is
// plain data: the job holds raw pointers only, and the frames between setjmp and the jump
// keep nothing with a destructor.
struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t>* out = nullptr;  // owned by EncodePng, outside the jump
    char message[200] = {};
};

void JumpOut(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::strncpy(job->message, message, sizeof(job->message) - 1);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        job->out->insert(job->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // Raised only once the handler above is left: the jump must not cross it.
    if (!stored) {
        png_error(png, "out of memory");
    }
}

void FlushNothing(png_structp) {}

// The pixels to write: rows top to bottom, contiguous, each pixel a 0xAARRGGBB word.
struct PngRows {
    const std::uint32_t* pixels;
    int width;
    int height;
    bool alpha;  // keep the high byte as alpha; otherwise drop it
};

// Returns false after a fatal libpng error, its text in job->message.
bool WriteRows(PngJob* job, const PngRows* rows, int level) {
    if (setjmp(png_jmpbuf(job->png)) != 0) {
        return false;
    }
    png_set_write_fn(job->png, job, AppendBytes, FlushNothing);
    if (level != kLibpngDefaultLevel) {
        // libpng tries every filter on every row and keeps the best guess: most of its time.
        // On a photograph's rows Paeth alone is nearly always that guess.
        png_set_filter(job->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    }
    if (level == kFastPngLevel) {
        // Paeth leaves mostly runs of small differences, which zlib's run-length matching
        // packs nearly as well as its full search (8 % larger than libpng's defaults on the
        // demo's pictures) in a fifth of libpng's time.
        png_set_compression_level(job->png, 1);
        png_set_compression_strategy(job->png, Z_RLE);
    } else if (level != kLibpngDefaultLevel) {
        png_set_compression_level(job->png, level);
    }
    png_set_IHDR(job->png, job->info, static_cast<png_uint_32>(rows->width),
                 static_cast<png_uint_32>(rows->height), 8,
                 rows->alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job->png, job->info);
    // Our pixels are 0x00RRGGBB words, in memory blue, green, red and a pad byte: libpng
    // takes them as they are and drops the pad, or keeps it as the alpha.
    png_set_bgr(job->png);
    if (!rows->alpha) {
        png_set_filler(job->png, 0, PNG_FILLER_AFTER);
    }
    for (int y = 0; y < rows->height; ++y) {
        png_write_row(job->png, reinterpret_cast<png_const_bytep>(
                                    rows->pixels + std::size_t(y) * std::size_t(rows->width)));
    }
    png_write_end(job->png, nullptr);
    return true;
}

std::vector<std::uint8_t> Encode(const PngRows& rows, int level) {
    if (rows.width <= 0 || rows.height <= 0) {
        throw ECodecError("cannot write an empty picture as PNG");
    }
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(rows.width) * std::size_t(rows.height) * 2);
    PngJob job;
    job.out = &out;
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, JumpOut, IgnoreWarning);
    if (job.png != nullptr) {
        job.info = png_create_info_struct(job.png);
    }
    if (job.info == nullptr) {
        png_destroy_write_struct(&job.png, nullptr);
        throw std::bad_alloc();
    }
    const bool written = WriteRows(&job, &rows, level);
    png_destroy_write_struct(&job.png, &job.info);
    if (!written) {
        throw ECodecError(std::string("cannot encode the picture as PNG: ") + job.message);
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& picture, int level) {
    return Encode({picture.Pixels(), picture.Width(), picture.Height(), false}, level);
}

std::vector<std::uint8_t> EncodePngWithAlpha(const AlphaPicture& picture) {
    if (picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) {
        throw ECodecError("cannot write a picture as PNG: its pixels do not fill its size");
    }
    return Encode({picture.pixels.data(), picture.width, picture.height, true}, kFastPngLevel);
}

}  // namespace codec
