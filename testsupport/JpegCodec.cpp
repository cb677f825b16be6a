/*
 * Turns interleaved samples into a JPEG held in memory, and such a file back into RGB samples,
 * through libjpeg's own calls. The encoder derives the colour space and component count from the
 * kind, and both must agree for libjpeg to accept the rows. Both directions move one row per call,
 * with libjpeg's scanline counter driving the loop. Each call sets up its own libjpeg state, so
 * calls share nothing.
 */
#include "testsupport/JpegCodec.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <stdexcept>

namespace {

J_COLOR_SPACE InputSpace(JpegKind kind) {
    switch (kind) {
        case JpegKind::Rgb:
            return JCS_RGB;
        case JpegKind::Grey:
            return JCS_GRAYSCALE;
        default:
            return JCS_CMYK;
    }
}

int Components(JpegKind kind) {
    switch (kind) {
        case JpegKind::Rgb:
            return 3;
        case JpegKind::Grey:
            return 1;
        default:
            return 4;
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(int width, int height, JpegKind kind,
                                     const std::vector<std::uint8_t>& samples, int quality,
                                     bool progressive) {
    const int components = Components(kind);
    // Rows are later read by pointer arithmetic alone, so the count must match exactly: 2 x 2 Rgb
    // needs 12 samples, Cmyk 16.
    if (samples.size() != std::size_t(width) * std::size_t(height) * std::size_t(components)) {
        throw std::invalid_argument("EncodeJpeg: sample count does not fit the size");
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // Starting from a null buffer, libjpeg allocates the output itself with malloc, hence the
    // std::free below.
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = InputSpace(kind);
    // Derives the stored colour space from in_color_space, so that must be set first.
    jpeg_set_defaults(&info);
    // The defaults would keep CMYK input as CMYK.
    if (kind == JpegKind::Ycck) {
        jpeg_set_colorspace(&info, JCS_YCCK);
    }
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(samples.data()) +
                    std::size_t(info.next_scanline) * std::size_t(width) * std::size_t(components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The pointer and size are final only after jpeg_finish_compress has flushed the output.
    std::vector<std::uint8_t> file(out, out + outSize);
    std::free(out);
    return file;
}

std::vector<std::uint8_t> DecodeJpegToRgb(const std::vector<std::uint8_t>& file) {
    return DecodeJpegToRgb(file, nullptr);
}

std::vector<std::uint8_t> DecodeJpegToRgb(const std::vector<std::uint8_t>& file, long* warnings) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    // The tests feed it damaged files: nothing printed, the warnings counted.
    errors.emit_message = [](j_common_ptr common, int level) {
        // Negative levels are warnings, the others trace messages. Replacing the default handler
        // also replaces its counting.
        if (level < 0) {
            ++common->err->num_warnings;
        }
    };
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), file.size());
    jpeg_read_header(&info, TRUE);
    // Takes effect only between reading the header, which sets defaults, and starting
    // decompression, which fixes output_width.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t(info.output_width) * 3;
    std::vector<std::uint8_t> rgb(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    if (warnings != nullptr) {
        *warnings = errors.num_warnings;
    }
    jpeg_destroy_decompress(&info);
    return rgb;
}
