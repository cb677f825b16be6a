// The swatches' resource: written and read back, and every malformed line refused by number.

#include "scene/FinishSwatch.h"

#include <gtest/gtest.h>

#include "scene/SceneErrors.h"

namespace {

using scene::DecodeSwatches;
using scene::EncodeSwatches;
using scene::FinishSwatch;

TEST(FinishSwatchTest, WritesAndReadsBackEveryKey) {
    // The second swatch sits on the limits: a width of 1e6, where 1000001 is refused below, and
    // the largest 32-bit seed. The third has no seed.
    const std::vector<FinishSwatch> swatches = {
        {"surface1-texture1", "surface1-swatch1", 300, 150.5, "half", 45, 2.5, 0x102030, 7},
        {"surface2-texture3", "surface2-swatch3", 1e6, 0.001, "herringbone", 90, 0, 0x808080,
         4294967295u},
        {"surface2-texture4", "surface2-swatch4", 600, 600, "straight", 0, 0, 0xFFFFFF,
         std::nullopt},
    };
    const std::string text = EncodeSwatches(swatches);
    // The first line is 21 characters long, so its LF is at 21 and a search from 22 finds the end
    // of the second line; the comparison covers the first line and the first swatch.
    EXPECT_EQ(
        text.substr(0, text.find('\n', 22) + 1),
        "decorsuite swatches 1\nsurface1-texture1\tsurface1-swatch1\t300\t150.5\thalf\t45\t2.5"
        "\t#102030\t7\n");
    EXPECT_EQ(DecodeSwatches(text), swatches);
    EXPECT_TRUE(DecodeSwatches("decorsuite swatches 1\r\n\r\n").empty());
}

TEST(FinishSwatchTest, RefusesMalformedLinesNamingThem) {
    const std::string head = "decorsuite swatches 1\n";
    // A complete line of nine fields; "-" stands for no seed. Most cases below spoil one field of
    // such a line.
    const std::string good = "t1\ts1\t300\t300\tstraight\t0\t0\t#808080\t-";
    const std::pair<std::string, const char*> cases[] = {
        {"", "line 1: the first line"},
        {"decorsuite swatches 2\n", "line 1: the first line"},
        {head + "t1\ts1\t300\n", "line 2: 9 fields are needed, not 3"},
        {head + "t1\ts1\t0\t300\tstraight\t0\t0\t#808080\t-\n", "the width is not a size"},
        {head + "t1\ts1\t300\t-1\tstraight\t0\t0\t#808080\t-\n", "the height is not a size"},
        {head + "t1\ts1\t300\t1000001\tstraight\t0\t0\t#808080\t-\n", "the height is not"},
        {head + "t1\ts1\t300\tnan\tstraight\t0\t0\t#808080\t-\n", "the height is not"},
        {head + "t1\ts1\t300\t300\tdiagonal\t0\t0\t#808080\t-\n", "the layout is not"},
        {head + "t1\ts1\t300\t300\tstraight\t30\t0\t#808080\t-\n", "the rotation is not"},
        {head + "t1\ts1\t300\t300\tstraight\t0\t-2\t#808080\t-\n", "the grout is not"},
        {head + "t1\ts1\t300\t300\tstraight\t0\t0\tgrey\t-\n", "the grout colour is not"},
        {head + "t1\ts1\t300\t300\tstraight\t0\t0\t#808080\t4294967296\n", "the seed is not"},
        {head + "\ts1\t300\t300\tstraight\t0\t0\t#808080\t-\n", "a resource name is empty"},
        {head + good + "\n" + good + "\n", "line 3: the texture t1 has a swatch already"},
    };
    for (const auto& [text, message] : cases) {
        try {
            DecodeSwatches(text);
            ADD_FAILURE() << text << " was read";
        } catch (const ESceneError& e) {
            // The messages in the table are fragments, hence the search. EXPECT is used so that
            // one wrong message does not hide the cases after it.
            EXPECT_NE(e.Message().find(message), std::string::npos) << text << ": " << e.Message();
        }
    }
    // TAB separates the fields, so the name "a\tb" would be read back as two fields and make ten
    // of the nine.
    EXPECT_THROW(EncodeSwatches({{"a\tb", "s", 1, 1, "straight", 0, 0, 0, std::nullopt}}),
                 ESceneError);
}

}  // namespace
