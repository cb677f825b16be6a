// Swatches as a shop has them: pictures with a size typed, a folder with a list beside it,
// and a broken file among them, named and adding nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "decorstudio/model/DecorStudioErrors.h"
#include "decorstudio/model/SwatchImport.h"
#include "decorstudio/model/tests/StudioTestScene.h"

namespace {

namespace fs = std::filesystem;

// Adds nothing to the scene; it gives these tests their own suite name while keeping the picture
// and file helpers.
class SwatchImportTest : public StudioTestScene {};

// The list mixes what real ones contain: a heading line, a quoted name with a comma, both kinds of
// line ending, a blank line, and a line that stops after the height.
TEST_F(SwatchImportTest, AListGivesEachSwatchItsSizeLayoutRotationAndGrout) {
    // The picture is 4 to 1 while its line says 600 x 120, or 5 to 1, so the expected size can
    // come from the list alone.
    SwatchPicture("oak.bmp", 32, 8);
    SwatchPicture("stone.bmp");
    const std::string list = Write("swatches.csv",
                                   "file,name,width mm,height mm,layout,rotation,grout\n"
                                   "oak.bmp,\"Oak, natural\",600,120,herringbone,45,1.5\r\n"
                                   "\n"
                                   "stone.bmp,,300,300\n");
    // The typed size of 0 x 0 is accepted here because each line of the list brings its own.
    const std::vector<decorscene::FinishSpec> finishes = SwatchFolderFinishes(dir_.string(), 0, 0);
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(finishes[0].name, "Oak, natural");
    EXPECT_EQ(finishes[0].swatch, Path("oak.bmp"));
    EXPECT_EQ(finishes[0].widthMm, 600);
    EXPECT_EQ(finishes[0].heightMm, 120);
    EXPECT_EQ(finishes[0].layout, decorscene::Layout::Herringbone);
    EXPECT_EQ(finishes[0].rotation, 45);
    EXPECT_EQ(finishes[0].groutMm, 1.5);
    EXPECT_EQ(finishes[1].name, "stone") << "a swatch without a name takes its file's";
    EXPECT_EQ(finishes[1].layout, decorscene::Layout::Straight);
    EXPECT_EQ(SwatchListIn(dir_.string()), list);
}

// The pictures are written b first and expected a first, which fixes the order by name. The text
// file must be passed over, and without a list a zero width is refused.
TEST_F(SwatchImportTest, AFolderWithoutAListTakesEveryPictureAtTheTypedSize) {
    SwatchPicture("b.bmp");
    SwatchPicture("a.bmp");
    Write("readme.txt", "not a swatch");
    const std::vector<decorscene::FinishSpec> finishes =
        SwatchFolderFinishes(dir_.string(), 200, 100);
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(finishes[0].name, "a");
    EXPECT_EQ(finishes[1].widthMm, 200);
    EXPECT_EQ(finishes[1].heightMm, 100);
    EXPECT_THROW(SwatchFolderFinishes(dir_.string(), 0, 100), EDecorStudio);
}

// One faulty list: a label for the trace, the whole text of the file, and a piece the error
// message must contain.
struct BadList {
    const char* name;
    const char* text;
    const char* says;
};

TEST_F(SwatchImportTest, ABrokenFileOrLineIsNamedAndNothingIsAdded) {
    SwatchPicture("good.bmp");
    // The signature is a PNG's but the rest is not, so the fault lies in the content rather than
    // in the name or first bytes.
    Write("broken.png", "\x89PNG\r\n\x1a\n then nothing that a PNG holds");
    // Line numbers in the messages count from 1. Several cases put a good line before the bad one,
    // so a list that is partly right must still fail as a whole. Herringbone refuses 300 x 300,
    // though the 600 x 120 oak passes above.
    const BadList cases[] = {
        {"broken picture", "good.bmp,Good,300,300\nbroken.png,Broken,300,300\n", "broken.png"},
        {"missing picture", "good.bmp,Good,300,300\ngone.bmp,Gone,300,300\n", "gone.bmp"},
        {"width", "good.bmp,Good,300,300\ngood.bmp,Good,wide,300\n", "swatches.csv:2: the width"},
        {"zero height", "good.bmp,Good,300,0\n", "swatches.csv:1: the width and height"},
        {"layout", "good.bmp,Good,300,300,diagonal\n", "swatches.csv:1: the layout"},
        {"rotation", "good.bmp,Good,300,300,straight,30\n", "swatches.csv:1: the rotation"},
        {"herringbone tile", "good.bmp,Good,300,300,herringbone\n", "wider than high"},
        {"fields", "good.bmp,Good\n", "swatches.csv:1: a swatch line"},
        {"empty", "file,name,width,height\n", "names no swatch"},
    };
    for (const BadList& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the list under the same name, which the expected messages quote.
        const std::string list = Write("swatches.csv", c.text);
        try {
            SwatchListFinishes(list);
            // Reached when no error was thrown; it ends the whole test, so later cases do not run.
            FAIL() << "read";
        } catch (const EDecorStudio& e) {
            EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
        }
    }
    // With the list gone the folder's pictures are read directly, and broken.png still lies among
    // them.
    fs::remove(Path("swatches.csv"));
    try {
        SwatchFolderFinishes(dir_.string(), 300, 300);
        FAIL() << "a folder with a broken picture was taken";
    } catch (const EDecorStudio& e) {
        EXPECT_NE(e.Message().find(Path("broken.png")), std::string::npos) << e.Message();
    }
}

}  // namespace
