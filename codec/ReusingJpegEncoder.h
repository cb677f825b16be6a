#pragma once

#include <cstdint>
#include <vector>

#include "codec/PictureEncoders.h"
#include "platform/core/Rect.h"

class TBitmap;

namespace codec {

// JPEG files of a run of pictures that differ from one to the next in a known part, as
// decorrender's designs do (the composer's ChangedArea): each file is byte for byte what
// EncodeJpeg gives for its picture, but only the blocks the changed part touches go through
// colour conversion, the DCT and quantization again.
//
// A JPEG's quantized coefficients of one MCU (16 x 16 pixels at 4:2:0, 8 x 8 at 4:4:4)
// depend on that MCU's pixels alone, and at the picture's right and bottom edges on the
// edge pixels libjpeg repeats, which lie in that MCU too. So the encoder keeps the
// coefficients of the last picture, has libjpeg transform just the MCUs around the changed
// part (a compression of that part alone whose entropy coding is replaced by a copy of its
// blocks), and then has libjpeg write the whole picture from the coefficients
// (jpeg_write_coefficients): markers, tables and Huffman coding are those of a plain
// compression with the same settings. Huffman coding itself is done anew each time.
//
//     file(picture) = entropy(C),  C = coefficients of picture's MCUs around `changed`,
//                                      and those kept from the last call elsewhere
//
// The first call, a picture of another size and the call after a failure transform the
// whole picture (still keeping its coefficients), as does a changed part covering most of
// it, where the second pass would cost more than it saves.
class ReusingJpegEncoder {
  public:
    ReusingJpegEncoder(int quality, JpegChroma chroma = JpegChroma::Half);

    // The file EncodeJpeg(picture, quality, chroma) gives. changed: the part of picture that
    // may differ from the picture of the last call (ignored on the calls above, which
    // encode everything); every pixel outside it must be as it was then, or the file shows
    // the old pixels there. ECodecError as EncodeJpeg; the next call then encodes everything.
    std::vector<std::uint8_t> Encode(const TBitmap& picture, const TRect& changed);

    // How many of the calls so far reused kept coefficients: for tests and benchmarks.
    std::int64_t Reused() const { return reused_; }

    // The coefficients of one component of the last picture, in blocks of 64 values row by
    // row, over its width and height in blocks rounded up to whole MCUs.
    struct Plane {
        int widthInBlocks = 0;
        int heightInBlocks = 0;
        std::vector<std::int16_t> blocks;
    };

  private:
    std::vector<std::uint8_t> EncodeEverything(const TBitmap& picture);
    std::vector<std::uint8_t> EncodeAround(const TBitmap& picture, const TRect& area);

    int quality_;
    JpegChroma chroma_;
    std::vector<Plane> planes_;
    int width_ = 0;
    int height_ = 0;
    bool kept_ = false;  // planes_ hold the last picture's coefficients
    std::int64_t reused_ = 0;
};

}  // namespace codec
