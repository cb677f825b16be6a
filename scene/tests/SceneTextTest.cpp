/*
 * Checks the line-based "scene" text in both directions. ParseSceneText takes lines already split,
 * so the tests split the text themselves or list the lines directly, then compare the resulting
 * description or the exact error message. SceneText writes a description back, and the round trip
 * covers only what the text carries: the base picture, tab and display names, and each finish's
 * thumbnail and name. Line numbers in the messages count from 1.
 */
#include "scene/SceneText.h"

#include <gtest/gtest.h>

#include "scene/KitchenScene.h"
#include "scene/SceneErrors.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/ExpectError.h"

namespace {

using scene::ParseSceneText;

// Splits at CR LF without keeping the pair. Empty lines are kept, which preserves line numbers,
// but a final CR LF adds no empty line: "a\r\n\r\nb\r\n" gives "a", "" and "b". A last line
// without an ending is still returned.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(SceneText, ReadsTheFormatAsWrittenByHand) {
    const scenebytes::TestScene test = scenebytes::FourSurfaceScene();
    const scene::SceneDescription read = ParseSceneText(Lines(scenebytes::SceneTextOf(test)));
    EXPECT_TRUE(read.fromLibrary);
    EXPECT_EQ(read.base.name, "room");
    EXPECT_EQ(read.base.type, "bmp");
    ASSERT_EQ(read.surfaces.size(), 4u);
    EXPECT_EQ(read.surfaces[1].tabName, "Door");
    EXPECT_EQ(read.surfaces[1].displayName, "Door surface");
    ASSERT_EQ(read.surfaces[2].finishes.size(), 4u);
    EXPECT_EQ(read.surfaces[2].finishes[3].thumbnail.name, "c4");
    EXPECT_EQ(read.surfaces[2].finishes[3].thumbnail.type, "bmp");
    EXPECT_EQ(read.surfaces[2].finishes[3].name, "Rug finish 4");
}

TEST(SceneText, WritesWhatItReads) {
    scene::SceneDescription kitchen = scene::CatalogueSceneDescription();
    const std::string text = scene::SceneText(kitchen);
    // The first 47 characters are 20 for the header line, 18 for the base line, both with their CR
    // LF, and 9 that reach the first letter of the first tab name.
    EXPECT_EQ(text.substr(0, 47), "decorsuite scene 1\r\nbase\tdefault\tbmp\r\nsurface\tC");
    scene::SceneDescription read = ParseSceneText(Lines(text));
    // The text holds no geometry: that is the layer stream's.
    for (auto& surface : kitchen.surfaces) {
        surface.mask = {};
        surface.origin = {};
        for (auto& finish : surface.finishes) {
            finish.texture = {};
        }
    }
    // Parsing marks a description as coming from a library, which the built-in catalogue's is not,
    // so the flag is set before comparing.
    kitchen.fromLibrary = true;
    EXPECT_EQ(read, kitchen);
}

TEST(SceneText, SkipsBlankAndCommentLinesAndTakesAnEmptyDisplayName) {
    const scene::SceneDescription read =
        ParseSceneText({"# made by hand", "decorsuite scene 1", "", "base\tbase.jpg\tjpg",
                        "surface\tWall\t\t1", "# its one finish", "finish\tw1\tbmp\t"});
    ASSERT_EQ(read.surfaces.size(), 1u);
    // An empty display name is replaced by the tab name while parsing. An empty finish name stays
    // empty, and ShownName falls back to the thumbnail's name instead.
    EXPECT_EQ(read.surfaces[0].displayName, "Wall");
    EXPECT_EQ(read.surfaces[0].finishes[0].name, "");
    EXPECT_EQ(read.surfaces[0].finishes[0].ShownName(), "w1");
}

TEST(SceneText, RefusesWhatDoesNotParseNamingTheLine) {
    const std::string head = "decorsuite scene 1\nbase\tb\tbmp\n";
    struct Case {
        std::string text;
        std::string message;
    };
    // Where an error is reported depends on its kind: too few finishes point back to the surface's
    // own line, even when another surface follows, while one too many points to the surplus
    // finish. The count is limited to plain digits from 1 to 1000, so "+1" is refused although it
    // has a value in range.
    const Case cases[] = {
        {"", "scene text: it is empty; expected \"decorsuite scene 1\""},
        {"decorsuite scene 2\n", "scene text, line 1: expected \"decorsuite scene 1\""},
        {head, "scene text: no surface"},
        {"decorsuite scene 1\nsurface\tA\tA\t1\nfinish\ta\tbmp\tx\n",
         "scene text: no base picture"},
        {head + "surface\tA\tA\t1\nfinish\ta\tbmp\tx\nbase\tc\tbmp\n",
         "scene text, line 5: a second base picture"},
        {head + "wall\tA\n", "scene text, line 3: unknown line 'wall'"},
        {head + "surface\tA\tA\n",
         "scene text, line 3: surface takes 3 TAB-separated fields, not 2"},
        {head + "surface\tA\tA\t0\n",
         "scene text, line 3: the finish count '0' is not a number from 1 to 1000"},
        {head + "surface\tA\tA\t1001\n",
         "scene text, line 3: the finish count '1001' is not a number from 1 to 1000"},
        {head + "surface\tA\tA\t+1\n",
         "scene text, line 3: the finish count '+1' is not a number from 1 to 1000"},
        {head + "surface\tA\tA\t2\nfinish\ta\tbmp\tx\n",
         "scene text, line 3: surface A says 2 finishes but 1 follow it"},
        {head + "surface\tA\tA\t2\nfinish\ta\tbmp\tx\nsurface\tB\tB\t1\n",
         "scene text, line 3: surface A says 2 finishes but 1 follow it"},
        {head + "surface\tA\tA\t1\nfinish\ta\tbmp\tx\nfinish\tb\tbmp\ty\n",
         "scene text, line 5: surface A has more finishes than the 1 its line says"},
        {head + "finish\ta\tbmp\tx\n", "scene text, line 3: a finish before any surface"},
        {head + "surface\tA\tA\t2\nfinish\ta\tbmp\tx\nfinish\ta\tbmp\ty\n",
         "scene text, line 5: thumbnail a is named twice in surface A"},
        {head + "surface\tA\tA\t1\nfinish\t\tbmp\tx\n",
         "scene text, line 4: the finish has no thumbnail name"},
        {head + "surface\t\tA\t1\n", "scene text, line 3: the surface has no tab name"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Each text that is not empty must end in a newline. Without one, find would return npos,
        // end + 1 would wrap to 0 and the loop would start over.
        while (start < c.text.size()) {
            const std::size_t end = c.text.find('\n', start);
            lines.push_back(c.text.substr(start, end - start));
            start = end + 1;
        }
        SCOPED_TRACE(c.text);
        ExpectError<ESceneError>([&] { ParseSceneText(lines); }, c.message);
    }
}

TEST(SceneText, AtMostEightSurfaces) {
    std::vector<std::string> lines = {"decorsuite scene 1", "base\tb\tbmp"};
    for (int s = 0; s < 9; ++s) {
        lines.push_back("surface\tS" + std::to_string(s) + "\tx\t1");
        lines.push_back("finish\tf\tbmp\tx");
        // Eight surfaces, the limit itself, must still parse before the ninth is added.
        if (s == 7) {
            EXPECT_EQ(ParseSceneText(lines).surfaces.size(), 8u);
        }
    }
    ExpectError<ESceneError>([&] { ParseSceneText(lines); },
                             "scene text, line 19: more than 8 surfaces");
}

TEST(SceneText, RefusesToWriteANameTheFormatCannotCarry) {
    scene::SceneDescription kitchen = scene::CatalogueSceneDescription();
    // A TAB separates fields, so this name would be read back as two.
    kitchen.surfaces[0].finishes[0].name = "Oak\tplanks";
    EXPECT_THROW(scene::SceneText(kitchen), ESceneError);
}

}  // namespace
