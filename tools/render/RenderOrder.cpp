#include "tools/render/RenderOrder.h"

#include <algorithm>
#include <numeric>

#include "codec/JpegCompression.h"

namespace render {

namespace {

// A surface counting within a block: its finishes first to first + count - 1.
struct Digit {
    std::size_t surface;
    std::int64_t first;
    std::int64_t count;
};

}  // namespace

std::vector<std::int64_t> RenderOrder(std::span<const std::int64_t> finishes,
                                      std::span<const std::int64_t> cost, IndexRange range) {
    const std::size_t n = finishes.size();
    // weight[s]: how far index moves when surface s steps by one finish.
    std::vector<std::int64_t> weight(n, 1);
    for (std::size_t s = n; s-- > 1;) {
        weight[s - 1] = weight[s] * finishes[s];
    }
    std::vector<std::int64_t> order;
    order.reserve(static_cast<std::size_t>(std::max<std::int64_t>(range.end - range.begin, 0)));
    std::vector<Digit> digits;  // of a block, slowest first
    for (std::int64_t at = range.begin; at < range.end;) {
        // The last k surfaces run through all their finishes in the block: the most that
        // start at `at` and fit in the range.
        std::size_t k = 0;
        while (k < n && at % (weight[n - 1 - k] * finishes[n - 1 - k]) == 0 &&
               at + weight[n - 1 - k] * finishes[n - 1 - k] <= range.end) {
            ++k;
        }
        digits.clear();
        for (std::size_t s = n - k; s < n; ++s) {
            digits.push_back({s, 0, finishes[s]});
        }
        std::int64_t size = k == 0 ? 1 : weight[n - k] * finishes[n - k];
        // And the surface before them through as many of its finishes as fit.
        std::int64_t base = at;  // the index with every counting surface at finish 0
        if (k < n) {
            const std::size_t s = n - 1 - k;
            const std::int64_t first = at / weight[s] % finishes[s];
            const std::int64_t count = std::min((range.end - at) / weight[s], finishes[s] - first);
            digits.push_back({s, first, count});
            base -= first * weight[s];
            size = weight[s] * count;
        }
        // Slowest first: the highest cost, and of equal costs the earlier surface.
        std::stable_sort(digits.begin(), digits.end(), [&](const Digit& a, const Digit& b) {
            return cost[a.surface] > cost[b.surface];
        });
        for (std::int64_t t = 0; t < size; ++t) {
            std::int64_t index = base;
            std::int64_t rest = t;
            for (std::size_t i = digits.size(); i-- > 0;) {
                const Digit& digit = digits[i];
                const std::int64_t plain = rest % digit.count;
                rest /= digit.count;
                // Each step of the slower digits turns this one's direction.
                const std::int64_t step = rest % 2 == 0 ? plain : digit.count - 1 - plain;
                index += (digit.first + step) * weight[digit.surface];
            }
            order.push_back(index);
        }
        at += size;
    }
    return order;
}

std::vector<std::int64_t> SurfaceCosts(const SceneLibrary& library, bool keepsRows) {
    std::vector<std::int64_t> costs;
    const int mcu = codec::JpegMcuSize(codec::JpegChroma::Half);
    for (const Surface& surface : library.Surfaces()) {
        const TRect& area = surface.area;
        costs.push_back(
            !keepsRows || IsEmpty(area) ? 0 : (area.Bottom + mcu - 1) / mcu - area.Top / mcu);
    }
    return costs;
}

}  // namespace render
