#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/render/SceneLibrary.h"

namespace render {

// A part of the combinations: those whose index lies in [begin, end).
struct IndexRange {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

// Every design that takes one finish per surface, numbered from 0 with the last surface
// counting fastest: for three surfaces index = (a * Nb + b) * Nc + c, each the finish's
// position among its surface's finishes that can be rendered. Consecutive designs then
// differ in the last surface only, so a composer lays the others once per run.
class Combinations {
  public:
    // ERenderError when a surface has no finish that can be rendered, or the combinations
    // are too many to number.
    explicit Combinations(const SceneLibrary& library);

    std::int64_t Count() const { return count_; }
    // The finishes of combination index, each as its position among its surface's finishes.
    std::vector<int> Positions(std::int64_t index) const;
    // The design of combination index.
    Design DesignAt(std::int64_t index) const;
    // The design code of combination index (scene/DesignCode.h): "c07-t3-f12".
    std::string Code(std::int64_t index) const;
    // Its file name: the code, then the extension.
    std::string FileName(std::int64_t index, std::string_view extension) const;
    // The row of the index for it: the file name, then each surface's thumbnail and finish
    // name.
    std::string IndexRow(std::int64_t index, std::string_view extension) const;
    // Per surface, how many finishes it has that can be rendered.
    std::vector<std::int64_t> Finishes() const;

  private:
    const RenderableFinish& FinishAt(std::size_t surface, int position) const;

    const SceneLibrary& library_;
    std::int64_t count_ = 1;
};

// Share shard of shards (1 <= shard <= shards <= 10^6) of count combinations: a fixed,
// even split by index, so that the shares 1/N .. N/N cover every combination exactly once
// and differ in size by one at most.
IndexRange ShareOf(std::int64_t count, std::int64_t shard, std::int64_t shards);
// A field of a CSV row, quoted when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

}  // namespace render
