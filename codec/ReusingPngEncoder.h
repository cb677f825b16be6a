#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "codec/EntropySegmentCache.h"

class TBitmap;

namespace codec {

// PNG files of a run of pictures that differ from one to the next in known rows, as
// decorrender's designs do: only the bands of rows whose pixels are new are filtered and
// compressed; the others' bytes are copied. The pixels are those of the picture exactly
// (8-bit RGB, as EncodePng), in a layout of bands that depend on their own rows alone:
//
//     file = signature  IHDR  IDAT(zlib header, band(0) ... band(n-1), final block, Adler-32)  IEND
//
// band(b) holds the rows 16 b to 16 b + 15: the first filtered with Sub (which reads no row
// above it), the others with Paeth as the fast level filters every row, deflated by a
// stream of its own (reset for each band, so nothing before it is referred to) that ends in
// a sync flush on a whole byte; the final block is an empty one. The zlib stream's Adler-32
// and the IDAT chunk's CRC are combined from each band's (zlib's adler32_combine and
// crc32_combine), so a kept band needs neither its rows nor its bytes read again. The bands
// cost 1.6 % more bytes than EncodePng at the fast level over the demo's run (2.7 % at most,
// bench_kept_rows): the first row of each band filtered with Sub, and each band's flush.
//
// Bands are kept as the JPEG encoder keeps rows (ReusingJpegEncoder.h): under the finishes
// of the surfaces that reach them, each with a checksum checked when copied.
class ReusingPngEncoder {
  public:
    static constexpr int kBandRows = 16;

    // level: zlib's level 0 to 9 (with its default strategy), or kFastPngLevel (level 1 with
    // run-length matching). cacheBytes: about how many bytes of kept bands it may hold.
    ReusingPngEncoder(int level, std::size_t cacheBytes);
    ~ReusingPngEncoder();
    ReusingPngEncoder(const ReusingPngEncoder&) = delete;
    ReusingPngEncoder& operator=(const ReusingPngEncoder&) = delete;

    // The file of the picture of width x height that picture() gives, whose every pixel
    // depends only on the scene and the surfaces' finishes, as ReusingJpegEncoder::Encode
    // takes them; picture is called only when some band is not kept. ECodecError when zlib
    // fails or the picture has another size. Valid until the next call.
    const std::vector<std::uint8_t>& Encode(int width, int height,
                                            std::span<const KeyedSurface> surfaces,
                                            const PictureSource& picture);

    // For tests and benchmarks: bands coded and copied so far, kept bands found damaged.
    std::int64_t CodedBands() const { return codedBands_; }
    std::int64_t CopiedBands() const { return copiedBands_; }
    std::int64_t DamagedBands() const { return cache_.Damaged(); }
    const RowKey& KeyOfBand(int band) const { return keys_[static_cast<std::size_t>(band)]; }
    EntropySegmentCache& CacheForTest() { return cache_; }

  private:
    // Filters and compresses the band of rows top to bottom - 1 of picture into out: its
    // bytes, then its summary (the CRC-32 of those bytes, the Adler-32 and the length of its
    // filtered rows: 12 bytes), which is what the cache keeps.
    void CompressBand(const TBitmap& picture, int top, int bottom, std::vector<std::uint8_t>& out);

    int width_ = 0;
    int height_ = 0;
    int bands_ = 0;
    z_stream zlib_{};
    std::vector<RowKey> keys_;
    EntropySegmentCache cache_;
    std::vector<std::uint8_t> file_;
    std::vector<std::uint8_t> filtered_;
    std::vector<std::uint8_t> rgb_[2];  // a row and the one above it, unfiltered
    std::vector<const std::vector<std::uint8_t>*> found_;
    std::vector<std::vector<std::uint8_t>> coded_;
    std::int64_t codedBands_ = 0;
    std::int64_t copiedBands_ = 0;
};

}  // namespace codec
