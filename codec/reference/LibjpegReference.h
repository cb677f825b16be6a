#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// libjpeg used directly, with nothing of the codec between: the independent side that tests
// compare the codec's JPEG reader and encoders with, and the floor its benchmarks measure
// them against. It writes kinds of JPEG the codec never writes (grey, CMYK, YCCK,
// progressive), so that the reader can be tried on them. Samples are interleaved, rows top
// to bottom. libjpeg's own error handling: a fault ends the program, which is what a test
// or benchmark wants of its reference.

namespace codec::reference {

enum class JpegKind {
    Rgb,   // 3 samples a pixel, stored as YCbCr
    Grey,  // 1 sample a pixel
    Cmyk,  // 4 samples a pixel, stored as they are (Adobe's inverted convention)
    Ycck,  // 4 CMYK samples a pixel, stored as YCCK
};

// libjpeg's defaults (4:2:0 for colour) at quality; progressive or baseline.
std::vector<std::uint8_t> EncodeJpegSamples(int width, int height, JpegKind kind,
                                            const std::vector<std::uint8_t>& samples, int quality,
                                            bool progressive = false);

// libjpeg's default decode to RGB: 3 samples a pixel.
std::vector<std::uint8_t> DecodeJpegToRgb(const std::vector<std::uint8_t>& file);
// The same, with how many warnings libjpeg gave on the way into warnings: a stream it reads
// but finds wrong (damaged entropy-coded data, a restart marker out of place) warns.
std::vector<std::uint8_t> DecodeJpegToRgb(const std::vector<std::uint8_t>& file, long* warnings);
// The same into memory of the caller's, which must hold width x height x 3 bytes.
void DecodeJpegToRgbInto(std::span<const std::uint8_t> file, std::uint8_t* rgb);

// A file's coefficients, read once, written again as a file as often as asked (libjpeg's
// lossless transcoding): the entropy coding alone, which every encoding ends with.
class JpegTranscoder {
  public:
    explicit JpegTranscoder(std::span<const std::uint8_t> file);
    ~JpegTranscoder();
    JpegTranscoder(const JpegTranscoder&) = delete;
    JpegTranscoder& operator=(const JpegTranscoder&) = delete;

    // The file written again from the coefficients.
    std::vector<std::uint8_t> Write();

  private:
    struct Reader;
    std::unique_ptr<Reader> reader_;
    void* coefficients_;  // libjpeg's jvirt_barray_ptr*, owned by the reader
};

}  // namespace codec::reference
