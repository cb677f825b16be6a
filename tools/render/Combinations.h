#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/render/DesignScene.h"
#include "tools/render/SceneLibrary.h"

// A part of the combinations: those whose index lies in [begin, end).
struct IndexRange {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

// Every design that takes one finish per surface, numbered from 0 with the last surface
// counting fastest: index = (cabinet * countertops + countertop) * floors + floor, each
// the finish's position among the surface's finishes. Consecutive designs then differ in the
// floor only, so a scene composes the cabinet and countertop once per pair.
class Combinations {
  public:
    explicit Combinations(const SceneLibrary& library);

    std::int64_t Count() const { return count_; }
    // The finishes of combination index, each as its position among its surface's finishes.
    std::array<int, kSurfaceCount> Positions(std::int64_t index) const;
    // The design of combination index, as catalogue rows.
    Design DesignAt(std::int64_t index) const;
    // The file name of combination index: each surface's thumbnail, its number padded with
    // zeros to the width of the largest number among that surface's thumbnails, joined by
    // "-", then the extension: "c07-t3-f12.png".
    std::string FileName(std::int64_t index, std::string_view extension) const;
    // The row of index.csv for it: the file name, then each surface's thumbnail and finish
    // name.
    std::string IndexRow(std::int64_t index, std::string_view extension) const;

  private:
    const SceneLibrary& library_;
    std::int64_t count_ = 1;
    std::array<int, kSurfaceCount> numberWidths_{};
};

// Share shard of shards (1 <= shard <= shards <= 10^6) of count combinations: a fixed,
// even split by index, so that the shares 1/N .. N/N cover every combination exactly once
// and differ in size by one at most.
IndexRange ShareOf(std::int64_t count, std::int64_t shard, std::int64_t shards);
// "c7" padded to width 2: "c07". A name that does not end in digits is kept as it is.
std::string PaddedThumbnail(std::string_view thumbnail, int width);
// The digits a thumbnail name ends in ("" when none).
std::string_view ThumbnailNumber(std::string_view thumbnail);
// A field of a CSV row, quoted when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);
