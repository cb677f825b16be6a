// The order of a run: every combination of the share once, consecutive designs differing in
// one surface by one finish within each block, the cheapest surface fastest.

#include "tools/render/RenderOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace render;

// The finishes of index, last surface counting fastest (Combinations.h).
std::vector<std::int64_t> Digits(std::int64_t index, const std::vector<std::int64_t>& finishes) {
    std::vector<std::int64_t> digits(finishes.size());
    for (std::size_t s = finishes.size(); s-- > 0;) {
        digits[s] = index % finishes[s];
        index /= finishes[s];
    }
    return digits;
}

struct OrderCase {
    const char* name;
    std::vector<std::int64_t> finishes;
    std::vector<std::int64_t> cost;
    IndexRange range;
    // At most this many steps change more than one surface (between blocks).
    int jumps;
    // The surface that changes most often.
    std::size_t fastest;
};

class RenderOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(RenderOrderTest, EveryDesignOnceAndOneSurfaceAStep) {
    const OrderCase& c = GetParam();
    const std::vector<std::int64_t> order = RenderOrder(c.finishes, c.cost, c.range);
    std::vector<std::int64_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int64_t> expected;
    for (std::int64_t i = c.range.begin; i < c.range.end; ++i) {
        expected.push_back(i);
    }
    ASSERT_EQ(sorted, expected);
    int jumps = 0;
    std::vector<int> changes(c.finishes.size());
    for (std::size_t k = 1; k < order.size(); ++k) {
        const auto a = Digits(order[k - 1], c.finishes);
        const auto b = Digits(order[k], c.finishes);
        int changed = 0;
        bool byOne = true;
        for (std::size_t s = 0; s < a.size(); ++s) {
            if (a[s] != b[s]) {
                ++changed;
                ++changes[s];
                byOne = byOne && (a[s] - b[s] == 1 || b[s] - a[s] == 1);
            }
        }
        jumps += changed == 1 && byOne ? 0 : 1;
    }
    EXPECT_LE(jumps, c.jumps);
    EXPECT_EQ(std::max_element(changes.begin(), changes.end()) - changes.begin(),
              static_cast<long>(c.fastest));
}

const OrderCase kOrders[] = {
    // The demo kitchen's share: the countertop covers the fewest rows.
    {"WholeKitchen", {20, 9, 17}, {11, 4, 9}, {0, 3060}, 0, 1},
    // The middle share of three: blocks of a cabinet's last countertops, of cabinets, and
    // of the last cabinet's first countertops.
    {"KitchenShareTwoOfThree", {20, 9, 17}, {11, 4, 9}, {1020, 2040}, 2, 1},
    // A range on no run's edge: five blocks at most.
    {"RaggedRange", {4, 5, 6}, {3, 1, 2}, {7, 113}, 4, 1},
    {"EqualCostsLastLayerFastest", {3, 4, 5}, {0, 0, 0}, {0, 60}, 0, 2},
    {"RangeInsideOneRun", {3, 4, 5}, {1, 2, 3}, {7, 9}, 0, 2},
    {"OddRadices", {3, 3, 3}, {5, 1, 3}, {0, 27}, 0, 1},
    {"OneSurface", {7}, {2}, {2, 6}, 0, 0},
    {"EmptyRange", {3, 4}, {1, 1}, {5, 5}, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Orders, RenderOrderTest, testing::ValuesIn(kOrders),
                         [](const testing::TestParamInfo<OrderCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
