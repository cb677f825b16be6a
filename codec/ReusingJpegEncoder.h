#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "codec/EntropySegmentCache.h"
#include "codec/PictureEncoders.h"
#include "platform/core/Rect.h"

class TBitmap;

namespace codec {

// JPEG files of a run of pictures that differ from one to the next in known rows, as
// decorrender's designs do: each file is byte for byte what EncodeJpeg gives for its
// picture, but only the MCU rows whose pixels are new are compressed; the others' bytes are
// copied.
//
// Every file has a restart marker after each MCU row (JpegRestartLayout.h), so a row's
// entropy-coded bytes depend on its own MCUs alone. The encoder keeps them per row, under
// what the row's pixels depend on (RowKey), in an EntropySegmentCache; the header (markers
// and tables) is kept once per picture size. A file is then
//
//     file = header + for each row r: segment(r, key(r)) + marker(r)
//
// with segment(r, k) copied when kept (its checksum checked) and otherwise coded now: the
// rows that are not kept, in strips of consecutive rows, each strip one libjpeg compression
// of those rows with a restart interval of one row, cut at its markers. A strip's rows code
// to the same bytes as in a compression of the whole picture: a row's MCUs depend only on
// its pixels (at the bottom and right edges on the edge pixels libjpeg repeats, which lie in
// the row too), and the same settings give the same tables.
class ReusingJpegEncoder {
  public:
    // cacheBytes: about how many bytes of kept rows the encoder may hold.
    explicit ReusingJpegEncoder(int quality, JpegChroma chroma = JpegChroma::Half,
                                std::size_t cacheBytes = std::size_t{8} << 20);

    // The file EncodeJpeg(picture(), quality, chroma) gives, for a picture of width x height
    // whose every pixel depends only on the scene and the surfaces' finishes (the same
    // scene on every call, surfaces in the same order, at most kMaxKeyedSurfaces). A row
    // is keyed by the finishes of the surfaces whose area reaches into it; picture is called
    // only when some row is not kept, and must then give a picture of that size.
    // ECodecError as EncodeJpeg, or when the picture has another size; what is kept stays
    // valid. The file is valid until the next call.
    const std::vector<std::uint8_t>& Encode(int width, int height,
                                            std::span<const KeyedSurface> surfaces,
                                            const PictureSource& picture);

    // The file EncodeJpeg(picture, quality, chroma) gives. changed: the part of picture that
    // may differ from the picture of the last call; every pixel outside it must be as it was
    // then, or the file shows the old pixels there. The rows it touches are coded again.
    const std::vector<std::uint8_t>& Encode(const TBitmap& picture, const TRect& changed);

    // For tests and benchmarks: calls that copied at least one kept row, rows coded and
    // rows copied so far, and the kept rows found damaged and coded again.
    std::int64_t Reused() const { return reused_; }
    std::int64_t CodedRows() const { return codedRows_; }
    std::int64_t CopiedRows() const { return copiedRows_; }
    std::int64_t DamagedRows() const { return cache_.Damaged(); }
    // The key of row r of the last file, and the cache, for tests that damage it.
    const RowKey& KeyOfRow(int row) const { return keys_[static_cast<std::size_t>(row)]; }
    EntropySegmentCache& CacheForTest() { return cache_; }

  private:
    // The file of a picture whose rows have keys_ as keys.
    const std::vector<std::uint8_t>& EncodeKeyed(int width, int height,
                                                 const PictureSource& picture);
    // Sets the size, and forgets what was kept when it changes.
    void Resize(int width, int height);

    int quality_;
    JpegChroma chroma_;
    int width_ = 0;
    int height_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> header_;  // empty until a compression of the whole height
    std::vector<RowKey> keys_;          // of the rows of the last file
    std::uint64_t generation_ = 0;
    EntropySegmentCache cache_;
    std::vector<std::uint8_t> file_;
    // Per picture: the kept segment of each row (or null), and the rows coded now.
    std::vector<const std::vector<std::uint8_t>*> found_;
    std::vector<std::uint8_t> coded_;
    std::vector<std::size_t> codedAt_;  // per row, where its coded segment starts in coded_
    std::vector<std::size_t> codedSize_;
    std::int64_t reused_ = 0;
    std::int64_t codedRows_ = 0;
    std::int64_t copiedRows_ = 0;
};

}  // namespace codec
