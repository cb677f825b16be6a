// A manifest that cannot be built: the error names the line and the key, and nothing is
// written.

#include <gtest/gtest.h>

#include <filesystem>

#include "SceneTestFolder.h"
#include "tools/decorscene/DecorSceneErrors.h"

namespace {

// Builds manifests that each hold a fault and checks what the thrown message says and what is left
// in the folder. SetUp lays out sound and faulty input pictures, ManifestToml makes a twelve-line
// manifest with at most one line changed, and Outputs lists what a build has left behind. The
// tests pass the text to Build and read the exception. Expected line numbers rest on the position
// of the keys in ManifestToml, so a line put in or taken out there shifts the numbers in the
// tests.
class DecorSceneManifestErrors : public SceneTestFolder {
  protected:
    void SetUp() override {
        RoomAndSwatch();
        Picture("mask.bmp", 40, 30, [](int x, int) { return x < 20 ? clBlack : clWhite; });
        // Ten columns narrower than the 40 x 30 photograph, so that only the size is wrong: it
        // does have black pixels.
        Picture("small-mask.bmp", 30, 30, [](int, int) { return clBlack; });
        Picture("white-mask.bmp", 40, 30, [](int, int) { return clWhite; });
        // The eight bytes of a PNG signature, then junk: the file exists and looks like a PNG by
        // its start, so the failure comes from decoding it.
        Write("broken.png", "\x89PNG\r\n\x1a\nnot really");
        // One texel past the 4096 limit, and a single row high to keep the file small.
        Picture("wide.bmp", 4097, 1, [](int, int) { return clWhite; });
    }

    // Lines 1 to 12, each case changing one of them.
    static std::string ManifestToml(int line, const std::string& replacement) {
        std::vector<std::string> lines = {
            "photograph = \"room.bmp\"",
            "lossless = true",
            "[[surface]]",
            "name = \"Floor\"",
            "mask = \"mask.bmp\"",
            "corners = [[0, 30], [20, 30], [15, 10], [5, 10]]",
            "size = [1000, 1000]",
            "[[surface.finish]]",
            "name = \"Tiles\"",
            "swatch = \"swatch.bmp\"",
            "size = [100, 100]",
            "grout = 2",
        };
        // Line numbers count from 1; 0 leaves the twelve lines as they are.
        return ChangedLines(std::move(lines), line, replacement);
    }

    // The folder's files other than the test's own inputs.
    std::vector<std::string> Outputs() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // Names that start with a dot count too, so a hidden working file left beside the
            // library would fail the tests.
            if (name.ends_with(".zrl") || name.starts_with(".")) {
                names.push_back(name);
            }
        }
        return names;
    }
};

}  // namespace

TEST_F(DecorSceneManifestErrors, TheErrorNamesTheLineAndTheKey) {
    // The line is both the one replaced and the one the message must name. An empty key stands for
    // an error in the text as a whole, where no key can be named.
    struct Case {
        int line;
        std::string text;
        std::string key;
        std::string what;
    };
    // Surfaces and finishes count from 1 in a key's path, the numbers within size from 0. Of the
    // two bad corner lists, the first swaps the last two points so that two sides cross; the
    // second puts its first three points on one straight line, x + y = 30.
    const Case cases[] = {
        {1, "photograph = \"nowhere.png\"", "photograph", "no such file: nowhere.png"},
        {5, "mask = \"missing.bmp\"", "surface[1].mask", "no such file: missing.bmp"},
        {10, "swatch = \"gone.png\"", "surface[1].finish[1].swatch", "no such file: gone.png"},
        {5, "mask = \"small-mask.bmp\"", "surface[1].mask",
         "the mask is 30 x 30 pixels, the photograph 40 x 30"},
        {5, "mask = \"white-mask.bmp\"", "surface[1].mask", "the mask has no black pixel"},
        {6, "corners = [[0, 30], [20, 30], [5, 10], [15, 10]]", "surface[1].corners",
         "do not make a convex quadrilateral"},
        {6, "corners = [[0, 30], [10, 20], [20, 10], [5, 10]]", "surface[1].corners",
         "do not make a convex quadrilateral"},
        {7, "size = [0, 1000]", "surface[1].size[0]", "must be more than 0"},
        {11, "size = [100, 0]", "surface[1].finish[1].size[1]", "must be more than 0"},
        {12, "grout = -1", "surface[1].finish[1].grout", "must be from 0"},
        {12, "rotation = 30", "surface[1].finish[1].rotation", "must be 0, 45 or 90"},
        {12, "layout = \"diagonal\"", "surface[1].finish[1].layout", "must be \"straight\""},
        {12, "grout-colour = \"#12345\"", "surface[1].finish[1].grout-colour", "must be a colour"},
        {12, "colour = \"#123456\"", "surface[1].finish[1].colour", "either swatch or colour"},
        {12, "shine = 1", "surface[1].finish[1].shine", "unknown key"},
        {12, "thumbnail = \"surface1-mask\"", "surface[1].finish[1].thumbnail",
         "is taken by another resource"},
        {10, "swatch = \"broken.png\"", "surface[1].finish[1].swatch", "cannot read"},
        {10, "swatch = \"wide.bmp\"", "surface[1].finish[1].swatch",
         "the swatch is 4097 x 1 pixels; at most 4096"},
        {3, "[surface]", "surface", "must be tables"},
        {2, "lossless = yes", "", "not TOML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Build(ManifestToml(c.line, c.text));
            ADD_FAILURE() << "built";
        } catch (const decorscene::EManifestError& e) {
            const std::string prefix = Path("scene.toml") + ":" + std::to_string(c.line) + ":";
            EXPECT_EQ(e.Message().substr(0, prefix.size()), prefix) << e.Message();
            // The colons on both sides make the key match whole, not as part of a longer path.
            EXPECT_NE(e.Message().find(": " + c.key + (c.key.empty() ? "" : ": ")),
                      std::string::npos)
                << e.Message();
            EXPECT_NE(e.Message().find(c.what), std::string::npos) << e.Message();
        }
        // The cases share one folder, so this is checked after each: a leftover is reported under
        // the case that made it.
        EXPECT_TRUE(Outputs().empty());
    }
}

TEST_F(DecorSceneManifestErrors, AMissingKeyIsNamedAtItsTable) {
    try {
        Build(ManifestToml(10, "# no swatch"));
        ADD_FAILURE() << "built";
    } catch (const decorscene::EManifestError& e) {
        EXPECT_EQ(e.Message().substr(0, Path("scene.toml").size() + 3), Path("scene.toml") + ":8:")
            << e.Message();
        EXPECT_NE(e.Message().find("surface[1].finish[1].swatch (or colour) is missing"),
                  std::string::npos)
            << e.Message();
    }
}

TEST_F(DecorSceneManifestErrors, AFailureOnTheWayLeavesTheOldLibrary) {
    Write("lib.zrl", "the old library");
    // The first finish builds; the second's swatch cannot be decoded.
    const std::string manifest =
        ManifestToml(0, "") + "[[surface.finish]]\nswatch = \"broken.png\"\nsize = [100, 100]\n";
    try {
        Build(manifest);
        ADD_FAILURE() << "built";
    } catch (const decorscene::EManifestError& e) {
        EXPECT_NE(e.Message().find(":14:"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Slurp(Path("lib.zrl")), "the old library");
    EXPECT_EQ(Outputs(), std::vector<std::string>{"lib.zrl"});
}

TEST_F(DecorSceneManifestErrors, ALibraryPastTheLimitIsRefusedBeforeWriting) {
    decorscene::BuildOptions options;
    // The photograph alone is a 3654-byte bitmap; lossless textures are reckoned exactly.
    options.maxBytes = 4000;
    // 30 rows of 120 bytes and 54 bytes of headers make the 3654, so the photograph by itself
    // would fit; the limit leaves 346 bytes for the rest.
    try {
        Build(ManifestToml(0, ""), options);
        ADD_FAILURE() << "built";
    } catch (const decorscene::ESceneBuildError& e) {
        EXPECT_NE(e.Message().find("the library would be "), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("nothing was written"), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(Outputs().empty());
}
