/*
 * Joins a JPEG file from one entropy-coded segment per MCU row, some copied from a cache and the
 * rest compressed now. Both Encode overloads call Resize, settle keys_ (from the surfaces, or from
 * a counter for the changed rows) and pass on to EncodeKeyed, which looks the keys up, compresses
 * the gaps, writes the file and stores the new segments last. header_, keys_ and the cache belong
 * to one picture size and are dropped together when it changes.
 */
#include "codec/ReusingJpegEncoder.h"

#include <algorithm>
#include <string>

#include "codec/CodecErrors.h"
#include "codec/JpegCompression.h"
#include "codec/JpegRestartLayout.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

// Rounds up, for a >= 0 and b > 0: CeilDiv(40, 16) = 55 / 16 = 3, so a partly filled last row
// counts.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

ReusingJpegEncoder::ReusingJpegEncoder(int quality, JpegChroma chroma, std::size_t cacheBytes)
    : quality_(quality), chroma_(chroma), cache_(cacheBytes) {}

void ReusingJpegEncoder::Resize(int width, int height) {
    // Keeping everything at an unchanged size is what lets one call reuse the rows of another.
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    rows_ = CeilDiv(height, JpegMcuSize(chroma_));
    // The header states the picture's size, so the old one cannot serve. While it is empty,
    // EncodeKeyed looks nothing up and codes the whole picture.
    header_.clear();
    keys_.assign(static_cast<std::size_t>(rows_), RowKey{});
    cache_.Reset(rows_);
}

const std::vector<std::uint8_t>& ReusingJpegEncoder::Encode(int width, int height,
                                                            std::span<const KeyedSurface> surfaces,
                                                            const PictureSource& picture) {
    if (width <= 0 || height <= 0) {
        throw ECodecError("cannot write an empty picture as JPEG");
    }
    Resize(width, height);
    const int mcu = JpegMcuSize(chroma_);
    for (int r = 0; r < rows_; ++r) {
        // The last row stops at the picture's edge: with an MCU of 16 and a height of 40, row 2 is
        // keyed by pixel rows 32 to 39.
        keys_[static_cast<std::size_t>(r)] =
            KeyOfRows(r * mcu, std::min(r * mcu + mcu, height), surfaces);
    }
    return EncodeKeyed(width, height, picture);
}

const std::vector<std::uint8_t>& ReusingJpegEncoder::Encode(const TBitmap& picture,
                                                            const TRect& changed) {
    if (picture.Empty()) {
        throw ECodecError("cannot write an empty picture as JPEG");
    }
    // Compared before Resize, which overwrites width_ and height_.
    const bool sameSize = picture.Width() == width_ && picture.Height() == height_;
    Resize(picture.Width(), picture.Height());
    // Rows the change touches get a key no kept row has; the others keep theirs.
    const int mcu = JpegMcuSize(chroma_);
    // Bottom is exclusive: with an MCU of 16, a change from 20 to 40 gives first = 1 and end = 3,
    // so rows 1 and 2. Parts outside the picture are clamped away.
    const int first = sameSize ? std::max(changed.Top, 0) / mcu : 0;
    const int end = sameSize ? std::min(CeilDiv(std::max(changed.Bottom, 0), mcu), rows_) : rows_;
    if (!IsEmpty(changed) || !sameSize) {
        // The counter only grows, so the new key matches no earlier one from this overload. If the
        // compression then fails, nothing is kept under that key and the next call codes the row
        // again.
        ++generation_;
        for (int r = first; r < end; ++r) {
            keys_[static_cast<std::size_t>(r)] = RowKey{generation_, {}};
        }
    }
    // The return type is spelled out because a lambda would otherwise deduce a bitmap by value
    // instead of a reference to the caller's.
    return EncodeKeyed(picture.Width(), picture.Height(),
                       [&]() -> const TBitmap& { return picture; });
}

const std::vector<std::uint8_t>& ReusingJpegEncoder::EncodeKeyed(int width, int height,
                                                                 const PictureSource& source) {
    const auto rows = static_cast<std::size_t>(rows_);
    // The pointers lead into segments the cache holds, so they serve only until the first Keep
    // below.
    found_.assign(rows, nullptr);
    bool missing = false;
    bool copied = false;
    for (std::size_t r = 0; r < rows && !header_.empty(); ++r) {
        found_[r] = cache_.Find(static_cast<int>(r), keys_[r]);
        copied = copied || found_[r] != nullptr;
    }
    for (std::size_t r = 0; r < rows; ++r) {
        missing = missing || found_[r] == nullptr;
    }
    // The rows not kept, coded in strips of consecutive rows.
    coded_.clear();
    codedAt_.assign(rows, 0);
    codedSize_.assign(rows, 0);
    const TBitmap* picture = nullptr;
    if (missing) {
        picture = &source();
        if (picture->Width() != width || picture->Height() != height) {
            throw ECodecError(
                "the picture to write as JPEG is not of the size its rows were "
                "keyed for");
        }
    }
    const int mcu = JpegMcuSize(chroma_);
    // Each pass skips a kept row or takes the longest run of missing ones: with rows 0 and 3 of 6
    // kept, the strips are rows 1 to 2 and 4 to 5.
    for (std::size_t first = 0; first < rows;) {
        if (found_[first] != nullptr) {
            ++first;
            continue;
        }
        std::size_t end = first + 1;
        while (end < rows && found_[end] == nullptr) {
            ++end;
        }
        const int top = static_cast<int>(first) * mcu;
        // A strip that reaches the last row ends at the picture's height: rows 1 and 2 of a
        // 40-pixel picture with an MCU of 16 give 40 - 16 = 24.
        const int stripHeight = std::min(static_cast<int>(end) * mcu, height) - top;
        const std::vector<std::uint8_t> strip =
            CompressJpegRows(*picture, top, stripHeight, quality_, chroma_);
        const int stripRows = static_cast<int>(end - first);
        const JpegRestartLayout layout = CutAtRestarts(strip, stripRows);
        // Only a strip of all rows has a header with the full height. After a Resize the first
        // strip is such a one, since no row was looked up.
        if (header_.empty() && first == 0 && end == rows) {
            header_.assign(strip.begin(), strip.begin() + static_cast<long>(layout.headerSize));
        }
        for (int k = 0; k < stripRows; ++k) {
            const JpegRestartLayout::Segment& segment =
                layout.segments[static_cast<std::size_t>(k)];
            // Noted as an offset, not an iterator, because coded_ may move as it grows.
            codedAt_[first + static_cast<std::size_t>(k)] = coded_.size();
            codedSize_[first + static_cast<std::size_t>(k)] = segment.size;
            coded_.insert(coded_.end(), strip.begin() + static_cast<long>(segment.offset),
                          strip.begin() + static_cast<long>(segment.offset + segment.size));
        }
        codedRows_ += stripRows;
        first = end;
    }
    // The file: the header, then each row's kept or new segment and its marker.
    std::size_t size = header_.size() + 2 * rows + coded_.size();
    for (const auto* kept : found_) {
        size += kept != nullptr ? kept->size() : 0;
    }
    file_.clear();
    // Counts two bytes per row for its marker, so that the appends below need not reallocate.
    file_.reserve(size);
    file_.insert(file_.end(), header_.begin(), header_.end());
    for (std::size_t r = 0; r < rows; ++r) {
        if (found_[r] != nullptr) {
            file_.insert(file_.end(), found_[r]->begin(), found_[r]->end());
            ++copiedRows_;
        } else {
            const auto at = coded_.begin() + static_cast<long>(codedAt_[r]);
            file_.insert(file_.end(), at, at + static_cast<long>(codedSize_[r]));
        }
        // The marker is not part of the segment: it follows from the row's place in the file, so
        // it is made anew for copied rows too.
        AppendRestartMarker(file_, static_cast<int>(r), rows_);
    }
    // Kept only now: keeping may drop segments the file above copied.
    for (std::size_t r = 0; r < rows; ++r) {
        if (found_[r] == nullptr) {
            cache_.Keep(static_cast<int>(r), keys_[r],
                        std::span(coded_).subspan(codedAt_[r], codedSize_[r]));
        }
    }
    // Counts calls, not rows: one is added however many rows were copied.
    reused_ += copied ? 1 : 0;
    return file_;
}

}  // namespace codec
