/*
 * Numbers every way of taking one renderable finish per surface and turns such a number into a
 * design, a code, a file name or an index row. The constructor counts the combinations; afterwards
 * the object only reads the library, which it keeps by reference and which must outlive it.
 * Positions splits a number into one finish position per surface, and DesignAt, Code and IndexRow
 * look those up through FinishAt.
 */
#include "tools/render/Combinations.h"

#include <limits>

#include "tools/render/RenderErrors.h"

namespace render {

namespace {

// Far below the 64-bit limit, so that the share arithmetic (share * count) cannot
// overflow with up to 10^6 shares.
constexpr std::int64_t kMaxCombinations = std::int64_t{1} << 42;

}  // namespace

Combinations::Combinations(const SceneLibrary& library) : library_(library) {
    for (const Surface& surface : library.Surfaces()) {
        if (surface.finishes.empty()) {
            throw ERenderError("the library holds no " + surface.description->tabName +
                               " finish that can be rendered");
        }
        const auto size = static_cast<std::int64_t>(surface.finishes.size());
        // Dividing the limit keeps the test itself from overflowing: while count_ is at most the
        // rounded-down quotient, the product below stays within the limit.
        if (count_ > kMaxCombinations / size) {
            throw ERenderError("the scene has more than " + std::to_string(kMaxCombinations) +
                               " combinations");
        }
        count_ *= size;
    }
}

const RenderableFinish& Combinations::FinishAt(std::size_t surface, int position) const {
    return library_.Surfaces()[surface].finishes[static_cast<std::size_t>(position)];
}

std::vector<int> Combinations::Positions(std::int64_t index) const {
    const std::vector<Surface>& surfaces = library_.Surfaces();
    std::vector<int> positions(surfaces.size());
    // Takes the last surface first, as it counts fastest. With 2, 3 and 4 finishes, index 17 gives
    // 17 % 4 = 1, then 4 % 3 = 1, then 1 % 2 = 1.
    for (std::size_t s = surfaces.size(); s-- > 0;) {
        const auto size = static_cast<std::int64_t>(surfaces[s].finishes.size());
        positions[s] = static_cast<int>(index % size);
        index /= size;
    }
    return positions;
}

Design Combinations::DesignAt(std::int64_t index) const {
    const std::vector<int> positions = Positions(index);
    Design design(static_cast<int>(positions.size()));
    for (std::size_t s = 0; s < positions.size(); ++s) {
        // The position counts renderable finishes only, so the design gets the finish's row
        // instead.
        design.Choose(static_cast<int>(s), FinishAt(s, positions[s]).row);
    }
    return design;
}

std::string Combinations::Code(std::int64_t index) const {
    const std::vector<int> positions = Positions(index);
    std::string code;
    for (std::size_t s = 0; s < positions.size(); ++s) {
        code += (s == 0 ? "" : "-") + FinishAt(s, positions[s]).code;
    }
    return code;
}

std::string Combinations::FileName(std::int64_t index, std::string_view extension) const {
    return Code(index) + std::string(extension);
}

std::string Combinations::IndexRow(std::int64_t index, std::string_view extension) const {
    const std::vector<int> positions = Positions(index);
    std::string row = CsvField(FileName(index, extension));
    for (std::size_t s = 0; s < positions.size(); ++s) {
        const RenderableFinish& f = FinishAt(s, positions[s]);
        row += "," + CsvField(f.thumbnail) + "," + CsvField(f.name);
    }
    return row;
}

std::vector<std::int64_t> Combinations::Finishes() const {
    std::vector<std::int64_t> finishes;
    for (const Surface& surface : library_.Surfaces()) {
        finishes.push_back(static_cast<std::int64_t>(surface.finishes.size()));
    }
    return finishes;
}

// A share ends at the very quotient where the next begins, so rounding leaves no gap or overlap:
// 10 combinations in 3 shares give [0, 3), [3, 6) and [6, 10).
IndexRange ShareOf(std::int64_t count, std::int64_t shard, std::int64_t shards) {
    // count is at most 2^42 and shards at most 10^6 < 2^20: the products stay below 2^62.
    return {(shard - 1) * count / shards, shard * count / shards};
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        // A quote within the field is doubled, so a"b becomes "a""b".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace render
