#pragma once

#include <cstdint>
#include <vector>

#include "codec/JpegErrors.h"
#include "codec/PictureEncoders.h"

class TBitmap;

namespace codec {

// The compressions the renderer runs through libjpeg-turbo, in one place: a plain one
// (EncodeJpeg) and one of strips of rows (ReusingJpegEncoder) must use the same
// settings to write the same markers and tables, and both turn libjpeg's fatal errors into
// exceptions the same way.

// The settings of every JPEG the renderer writes. Our pixels go in as libjpeg-turbo's blue,
// green, red, pad bytes (no conversion of ours); libjpeg's defaults (baseline, YCbCr, its
// standard Huffman tables) with the quality's tables, chroma sampled 2 x 2 (4:2:0) or
// 1 x 1 (4:4:4), and a restart marker after every MCU row (JpegRestartLayout.h), which
// changes no pixel and costs a few bytes a row. Call between jpeg_create_compress and
// jpeg_start_compress (or jpeg_write_coefficients).
void SetJpegSettings(jpeg_compress_struct& info, int width, int height, int quality,
                     JpegChroma chroma);

// The MCU's width and height in pixels under those settings.
constexpr int JpegMcuSize(JpegChroma chroma) {
    return chroma == JpegChroma::Half ? 16 : 8;
}

// One compression into memory: libjpeg's object, its errors and the file it writes.
struct JpegJob {
    jpeg_compress_struct info;
    JpegErrors errors;
    unsigned char* buffer;  // the file, in memory libjpeg allocates with malloc
    unsigned long size;
};

// The body of a compression: runs libjpeg on job.info as far as it wants (the file is
// kept only as far as it got). Returns null, or a failure of its own that libjpeg does not
// see. libjpeg's fatal errors jump out of it, past its frame: it holds plain data only.
using JpegBody = const char* (*)(JpegJob& job, void* context);

// Creates a compressor writing into memory, gives it SetJpegSettings(width, height,
// quality, chroma), runs body and destroys the compressor. Returns the file written (empty
// unless keep). ECodecError "cannot encode the picture as JPEG: ..." with libjpeg's text
// after its fatal errors (out of memory, a picture too large for JPEG), or body's.
std::vector<std::uint8_t> RunJpegJob(int width, int height, int quality, JpegChroma chroma,
                                     bool keep, JpegBody body, void* context);

// Hands libjpeg the rows top to top + image_height - 1 of picture, from column left on.
void WriteJpegRows(jpeg_compress_struct& info, const TBitmap& picture, int left, int top);

// The file of a picture made of height rows of picture from row top on, every column, under
// SetJpegSettings: the whole picture for EncodeJpeg, a strip of MCU rows for the encoder
// that codes only those (top a multiple of JpegMcuSize). Errors as RunJpegJob.
std::vector<std::uint8_t> CompressJpegRows(const TBitmap& picture, int top, int height, int quality,
                                           JpegChroma chroma);

}  // namespace codec
