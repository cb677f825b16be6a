#include "codec/JpegReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "codec/JpegErrors.h"
#include "platform/core/Errors.h"
#include "platform/core/StreamBytes.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

// Far more than any picture we can hold needs.
constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 30;

// Scanlines asked of libjpeg per call; it hands out fewer when its buffers hold fewer.
constexpr JDIMENSION kRowsPerCall = 16;

struct JpegJob {
    jpeg_decompress_struct info;
    JpegErrors errors;
};

// The steps below return false after a fatal libjpeg error, its text in job->errors. They
// call libjpeg under setjmp and keep nothing in their frames that a longjmp may not skip.

bool ReadHeader(JpegJob* job, const std::uint8_t* data, std::size_t size) {
    job->info.err = InstallJpegErrors(job->errors);
    if (setjmp(job->errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&job->info);
    jpeg_mem_src(&job->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&job->info, TRUE);
    const J_COLOR_SPACE in = job->info.jpeg_color_space;
    // CMYK and YCCK come out as CMYK, which we turn into RGB ourselves. All else comes out
    // as libjpeg-turbo's blue, green, red, pad bytes: the RGB values libjpeg gives, grey
    // copied into all three, already laid out as our pixels apart from the pad byte.
    job->info.out_color_space = in == JCS_CMYK || in == JCS_YCCK ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&job->info);
    return true;
}

// libjpeg sets the pad byte of each pixel to 255; ours is always 0.
void ClearPadBytes(std::uint32_t* row, JDIMENSION width) {
    static_assert(std::endian::native == std::endian::little,
                  "blue, green, red, pad bytes read as 0xPPRRGGBB");
    for (JDIMENSION x = 0; x < width; ++x) {
        row[x] &= kColorBits;
    }
}

// CMYK as Adobe writes it, inverted (255 is no ink), into RGB the way libjpeg-turbo's own
// tools do it: each of C, M, Y scaled by K, rounded.
void CmykToRgb(std::uint32_t* row, JDIMENSION width) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row);
    const auto scale = [](unsigned v, unsigned k) {
        return static_cast<std::uint8_t>((2 * v * k + 255) / 510);
    };
    for (JDIMENSION x = 0; x < width; ++x) {
        const std::uint8_t* p = bytes + 4 * x;
        row[x] = RGB(scale(p[0], p[3]), scale(p[1], p[3]), scale(p[2], p[3]));
    }
}

// Decodes straight into the pixels, a bitmap of output_width x output_height.
bool ReadPixels(JpegJob* job, std::uint32_t* pixels) {
    if (setjmp(job->errors.jump) != 0) {
        return false;
    }
    jpeg_decompress_struct& info = job->info;
    jpeg_start_decompress(&info);
    const JDIMENSION width = info.output_width;
    JSAMPROW rows[kRowsPerCall];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION wanted = std::min(kRowsPerCall, info.output_height - first);
        for (JDIMENSION i = 0; i < wanted; ++i) {
            rows[i] = reinterpret_cast<JSAMPROW>(pixels + std::size_t(first + i) * width);
        }
        const JDIMENSION got = jpeg_read_scanlines(&info, rows, wanted);
        if (got == 0) {
            break;  // cannot happen with a memory source; finishing reports the shortfall
        }
        for (JDIMENSION i = 0; i < got; ++i) {
            auto* row = pixels + std::size_t(first + i) * width;
            info.out_color_space == JCS_CMYK ? CmykToRgb(row, width) : ClearPadBytes(row, width);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Releases libjpeg's memory on every way out of ReadJpeg. It lives in ReadJpeg's frame,
// which no longjmp ever crosses.
class JobCleanup {
  public:
    explicit JobCleanup(JpegJob& job) : job_(job) {}
    ~JobCleanup() { jpeg_destroy_decompress(&job_.info); }
    JobCleanup(const JobCleanup&) = delete;
    JobCleanup& operator=(const JobCleanup&) = delete;

  private:
    JpegJob& job_;
};

[[noreturn]] void Fail(const JpegJob& job) {
    throw EInvalidGraphic(std::string("JPEG: ") + job.errors.message);
}

}  // namespace

void ReadJpeg(TStream& stream, TBitmap& bitmap) {
    const StreamBytes file(stream, kMaxFileBytes, "JPEG");
    JpegJob job{};  // zeroed: destroying a decompressor never created is harmless
    const JobCleanup cleanup(job);
    if (!ReadHeader(&job, file.Bytes().data(), file.Bytes().size())) {
        Fail(job);
    }
    const JDIMENSION width = job.info.output_width;
    const JDIMENSION height = job.info.output_height;
    TBitmap::CheckSize(width, height);
    bitmap.SetSizeForOverwrite(static_cast<int>(width), static_cast<int>(height));
    if (!ReadPixels(&job, bitmap.Pixels())) {
        bitmap.SetSize(0, 0);
        Fail(job);
    }
    bitmap.Changed();
}

}  // namespace codec
