/*
 * Encodes raw samples to JPEG, decodes JPEG to packed RGB and rewrites a JPEG from its
 * coefficients, with plain libjpeg calls. Decompressor and Compressor tie a libjpeg struct to its
 * error manager and release it at the end of their scope. Both DecodeJpegToRgb overloads and
 * DecodeJpegToRgbInto end in ReadRgb, while JpegTranscoder keeps one Decompressor open and makes a
 * new Compressor for each Write.
 */
#include "codec/reference/LibjpegReference.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace codec::reference {

namespace {

// What libjpeg takes in for each kind: its colour space and the samples of a pixel.
struct KindInput {
    J_COLOR_SPACE space;
    int components;
};

// Cmyk and Ycck share the last case: both hand over CMYK samples, and only the colour space stored
// in the file differs, which EncodeJpegSamples sets.
KindInput InputOf(JpegKind kind) {
    switch (kind) {
        case JpegKind::Rgb:
            return {JCS_RGB, 3};
        case JpegKind::Grey:
            return {JCS_GRAYSCALE, 1};
        default:
            return {JCS_CMYK, 4};
    }
}

// Scanlines asked of libjpeg per call, as a program decoding into memory would.
constexpr JDIMENSION kRowsPerCall = 16;

// A decompressor over file with libjpeg's error handler, its warnings silenced: the tests
// feed it damaged files.
struct Decompressor {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};

    explicit Decompressor(std::span<const std::uint8_t> file) {
        // The error manager must be in place before jpeg_create_decompress, which can already
        // report a fault. info now points into this object, so a copy would point at the wrong
        // one; hence the deleted copying.
        info.err = jpeg_std_error(&errors);
        // The tests feed it damaged files: nothing printed, the warnings counted.
        errors.emit_message = [](j_common_ptr common, int level) {
            // libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped
            // uncounted.
            if (level < 0) {
                ++common->err->num_warnings;
            }
        };
        jpeg_create_decompress(&info);
        // libjpeg reads straight from file without copying it, so the bytes must stay alive while
        // this object decodes.
        jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
        jpeg_read_header(&info, TRUE);
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    void ReadRgb(std::uint8_t* rgb) {
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        const std::size_t stride = std::size_t(info.output_width) * 3;
        JSAMPROW rows[kRowsPerCall];
        // libjpeg may deliver fewer rows than asked, so the loop follows output_scanline, which
        // advances by the rows delivered, and rebuilds the row pointers each time.
        while (info.output_scanline < info.output_height) {
            const JDIMENSION count =
                std::min<JDIMENSION>(kRowsPerCall, info.output_height - info.output_scanline);
            for (JDIMENSION i = 0; i < count; ++i) {
                rows[i] = rgb + (info.output_scanline + i) * stride;
            }
            jpeg_read_scanlines(&info, rows, count);
        }
        jpeg_finish_decompress(&info);
    }
};

// A compressor writing into memory, with libjpeg's error handler.
struct Compressor {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    unsigned char* out = nullptr;
    unsigned long size = 0;

    Compressor() {
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &out, &size);
    }
    ~Compressor() {
        jpeg_destroy_compress(&info);
        // The buffer jpeg_mem_dest leaves in out belongs to the caller; jpeg_destroy_compress does
        // not free it.
        std::free(out);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // The file, once jpeg_finish_compress has written it.
    std::vector<std::uint8_t> File() const { return {out, out + size}; }
};

}  // namespace

std::vector<std::uint8_t> EncodeJpegSamples(int width, int height, JpegKind kind,
                                            const std::vector<std::uint8_t>& samples, int quality,
                                            bool progressive) {
    const KindInput input = InputOf(kind);
    const int components = input.components;
    if (samples.size() != std::size_t(width) * std::size_t(height) * std::size_t(components)) {
        throw std::invalid_argument("EncodeJpegSamples: sample count does not fit the size");
    }
    Compressor compressor;
    jpeg_compress_struct& info = compressor.info;
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = input.space;
    // The defaults depend on in_color_space and reset the stored colour space, so YCCK is chosen
    // after them, and the progressive scan script, which depends on the components, after that.
    jpeg_set_defaults(&info);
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
    return compressor.File();
}

std::vector<std::uint8_t> DecodeJpegToRgb(const std::vector<std::uint8_t>& file) {
    return DecodeJpegToRgb(file, nullptr);
}

std::vector<std::uint8_t> DecodeJpegToRgb(const std::vector<std::uint8_t>& file, long* warnings) {
    Decompressor reader(file);
    std::vector<std::uint8_t> rgb(std::size_t(reader.info.image_width) * reader.info.image_height *
                                  3);
    reader.ReadRgb(rgb.data());
    if (warnings != nullptr) {
        *warnings = reader.errors.num_warnings;
    }
    return rgb;
}

void DecodeJpegToRgbInto(std::span<const std::uint8_t> file, std::uint8_t* rgb) {
    Decompressor(file).ReadRgb(rgb);
}

struct JpegTranscoder::Reader : Decompressor {
    using Decompressor::Decompressor;
};

// The reader must be initialised first, as the member order ensures: the coefficient arrays live
// in its memory and die with it.
JpegTranscoder::JpegTranscoder(std::span<const std::uint8_t> file)
    : reader_(std::make_unique<Reader>(file)),
      coefficients_(jpeg_read_coefficients(&reader_->info)) {}

JpegTranscoder::~JpegTranscoder() = default;

// The decompression is left unfinished, so the coefficients stay valid for the next call. The
// copied parameters bring the size, sampling and quantisation tables without which the
// coefficients would not give the same picture.
std::vector<std::uint8_t> JpegTranscoder::Write() {
    Compressor writer;
    jpeg_copy_critical_parameters(&reader_->info, &writer.info);
    jpeg_write_coefficients(&writer.info, static_cast<jvirt_barray_ptr*>(coefficients_));
    jpeg_finish_compress(&writer.info);
    return writer.File();
}

}  // namespace codec::reference
