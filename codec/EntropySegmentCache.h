#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Rect.h"

class TBitmap;

namespace codec {

// The most surfaces a row's key tells apart: as many as a scene holds at most.
constexpr std::size_t kMaxKeyedSurfaces = 8;

// What the pixels of one MCU row of a design's picture depend on, exactly: the finish of
// every surface whose mask reaches into the row (-1 for a surface left as pictured,
// kUnreached for one that does not reach it). Two rows with equal keys in pictures of one
// scene hold the same pixels, so their entropy-coded bytes are the same. generation tells
// apart rows whose pixels a caller only knows to have changed (no finishes); 0 otherwise.
struct RowKey {
    static constexpr std::int32_t kUnreached = -2;
    std::uint64_t generation = 0;
    std::array<std::int32_t, kMaxKeyedSurfaces> finishes{};

    friend bool operator==(const RowKey&, const RowKey&) = default;
};

// A surface of the scene as one design shows it: the part of the picture its mask can ever
// cover, and its finish (-1 when left as pictured).
struct KeyedSurface {
    TRect area;
    int finish = -1;
};

// Gives a design's picture when an encoder that keeps rows asks for it; its errors pass
// through.
using PictureSource = std::function<const TBitmap&()>;

// The key of the pixel rows top to bottom - 1 of a design's picture with those surfaces (in
// the scene's order, at most kMaxKeyedSurfaces). ECodecError for more surfaces.
RowKey KeyOfRows(int top, int bottom, std::span<const KeyedSurface> surfaces);

// The entropy-coded bytes of MCU rows of past pictures, per row under its key, for an
// encoder that copies them into the next pictures instead of coding the rows again
// (JpegRestartLayout.h). Each kept segment carries a checksum of its bytes, checked each
// time it is found: a segment damaged in memory is dropped and coded again, never copied
// into a file. Holds at most about budget bytes; the segments used least recently go first.
class EntropySegmentCache {
  public:
    explicit EntropySegmentCache(std::size_t budget) : budget_(budget) {}

    // Forgets every segment and makes room for rows MCU rows (a picture of another size).
    void Reset(int rows);
    int Rows() const { return static_cast<int>(rows_.size()); }

    // The bytes kept for row under key, their checksum checked; null when none are kept or
    // they are damaged (then they are dropped, and Damaged() counts them). Valid until the
    // next Keep or Reset.
    const std::vector<std::uint8_t>* Find(int row, const RowKey& key);
    // Keeps bytes for row under key (replacing what is kept there), dropping the segments
    // used least recently while the cache holds more than its budget.
    void Keep(int row, const RowKey& key, std::span<const std::uint8_t> bytes);

    std::size_t Bytes() const { return bytes_; }
    std::int64_t Damaged() const { return damaged_; }

    // The kept bytes themselves, writable, or null: for tests that damage them.
    std::vector<std::uint8_t>* KeptBytesForTest(int row, const RowKey& key);

  private:
    struct KeyHash {
        std::size_t operator()(const RowKey& key) const;
    };
    struct Use {
        int row;
        RowKey key;
    };
    struct Segment {
        std::vector<std::uint8_t> bytes;
        std::uint64_t checksum = 0;
        std::list<Use>::iterator use;  // its place in uses_
    };
    using Row = std::unordered_map<RowKey, Segment, KeyHash>;

    void Drop(Row& row, Row::iterator segment);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::int64_t damaged_ = 0;
    std::vector<Row> rows_;
    std::list<Use> uses_;  // most recently used first
};

// A cheap checksum of bytes (64 bits, eight bytes a step): it catches damage to kept bytes,
// and is no defence against bytes made to match.
std::uint64_t SegmentChecksum(std::span<const std::uint8_t> bytes);

}  // namespace codec
