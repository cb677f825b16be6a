#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/render/Combinations.h"

namespace render {

// The order in which a run renders the combinations of its share: one where consecutive
// designs differ in one surface, and the surface that costs least to redo changes fastest,
// so that each picture redoes as little as the scene allows. The combinations themselves,
// their names and the index's row order are those of Combinations.h; only the order of
// the work changes.
//
// The share's range [begin, end) is cut into blocks, at most two per surface: a block holds
// every finish of the last k surfaces (in layer order) and a run of finishes of the surface
// before them, the others fixed, and is the largest such block that starts where the one
// before ended and fits in the range (the whole range, for a share of every design). Blocks
// follow each other in index order, and within a block its surfaces count in a reflected
// mixed-radix Gray code: the fastest surface runs through its finishes up, then down as the
// next one steps, and so on, so two consecutive designs of a block differ in one surface by
// one finish. The surface of the lowest cost is the fastest (of equal costs, the later in
// layer order).
//
// finishes: per surface in layer order, how many finishes it has (the radices of the
// combinations' numbering); cost: per surface, what changing it costs (for JPEG the MCU
// rows its mask reaches). Returns every index of range exactly once.
std::vector<std::int64_t> RenderOrder(std::span<const std::int64_t> finishes,
                                      std::span<const std::int64_t> cost, IndexRange range);

// What changing each surface of the library costs a run: when it keeps rows (a JPEG's MCU
// rows, a PNG's bands, both 16 pixel rows) the rows its mask reaches, which are coded again;
// otherwise 0, leaving the last layer fastest, which is the cheapest to compose again.
std::vector<std::int64_t> SurfaceCosts(const SceneLibrary& library, bool keepsRows);

}  // namespace render
