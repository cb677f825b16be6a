/*
 * Follows a design through choices and resets, comparing it after each stage with the one Make
 * builds from the expected rows, where an empty optional leaves a layer unchosen.
 */
#include "scene/Design.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using scene::Design;

Design Make(std::optional<int> cabinet, std::optional<int> countertop, std::optional<int> floor) {
    Design design(3);
    const std::optional<int> rows[] = {cabinet, countertop, floor};
    for (int i = 0; i < 3; ++i) {
        if (rows[i]) {
            design.Choose(i, *rows[i]);
        }
    }
    return design;
}

TEST(Design, ChoicesAndResetsAreKeptPerLayer) {
    Design design(3);
    EXPECT_EQ(design, Make({}, {}, {}));
    design.Choose(0, 4);
    design.Choose(2, 0);
    design.Choose(0, 6);
    EXPECT_EQ(design, Make(6, {}, 0));
    EXPECT_EQ(design.HighlightedRow(0), 6);
    // Nothing is chosen in layer 1, yet its highlighted row is 0.
    EXPECT_EQ(design.HighlightedRow(1), 0);
    // Row 0 chosen is not the same as nothing chosen: texture 0 is laid.
    EXPECT_NE(design, Make(6, {}, {}));
    design.ResetLayer(0);
    EXPECT_EQ(design, Make({}, {}, 0));
    design.Reset();
    EXPECT_EQ(design, Make({}, {}, {}));
    // Three layers make 0 to 2 the valid indices.
    EXPECT_THROW(design.Choose(3, 0), std::out_of_range);
}

}  // namespace
