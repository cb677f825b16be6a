// The manifest writer: what it writes reads back through decorscene's reader to the same
// values, for the example scene and for the values most easily written wrong.

#include <gtest/gtest.h>

#include <filesystem>

#include "decorstudio/model/tests/StudioTestScene.h"
#include "tools/decorscene/DecorSceneErrors.h"
#include "tools/decorscene/ManifestWriter.h"

namespace {

namespace fs = std::filesystem;

class ManifestWriterTest : public StudioTestScene {
  protected:
    Manifest RoundTrip(const Manifest& m, ManifestRules rules = ManifestRules::Scene) const {
        const std::string text = ManifestText(m, dir_.string());
        return ParseManifest(text, "scene.toml", dir_.string(), rules);
    }
};

TEST_F(ManifestWriterTest, TheExampleReadsBackToTheSameValues) {
    const Manifest example = ReadManifest(DECORSCENE_EXAMPLE_DIR "/example.toml");
    const std::string text = ManifestText(example, DECORSCENE_EXAMPLE_DIR);
    const Manifest again =
        ParseManifest(text, "again.toml", fs::absolute(DECORSCENE_EXAMPLE_DIR).string());
    ExpectSameManifest(example, again);
    // Paths under the folder stay relative, so the scene moves with its folder.
    EXPECT_NE(text.find("photograph = \"room.png\""), std::string::npos) << text;
}

TEST_F(ManifestWriterTest, NumbersTextsAndPathsReadBackExactly) {
    const std::string photo = Room();
    const std::string swatch = SwatchPicture("tile.bmp");
    // A swatch outside the folder is named by its absolute path.
    fs::create_directories(dir_ / "scene");
    Manifest m;
    m.photograph = photo;
    m.quality = 100;
    m.lossless = true;
    SurfaceSpec s;
    s.name = "Floor \"main\" \\ tiles";
    s.tab = "Fl\u00f6r";
    s.mask = photo;
    s.corners = {{{0.1, 115.3333333333333}, {140, 115}, {110.00000000000001, 70}, {50, 1e-7}}};
    s.widthMm = 0.3;
    s.heightMm = 1e6;
    s.reference = 0x0A0B0C;
    s.shading = 0;
    FinishSpec tile;
    tile.swatch = swatch;
    tile.widthMm = 600;
    tile.heightMm = 120.25;
    tile.layout = Layout::Herringbone;
    tile.rotation = 45;
    tile.groutMm = 2.5;
    tile.groutColour = 0xFFFFFF;
    tile.seed = 4294967295u;
    tile.thumbnail = "t9";
    FinishSpec paint;
    paint.name = "Sage";
    paint.colour = 0x000000;
    s.finishes = {tile, paint};
    m.surfaces = {s};
    SurfaceSpec flat;
    flat.name = "Front";
    flat.tab = "Front";
    flat.mask = photo;
    flat.mmPerPixel = 0.125;
    flat.finishes = {paint};
    m.surfaces.push_back(flat);

    const std::string text = ManifestText(m, (dir_ / "scene").string());
    const Manifest back =
        ParseManifest(text, "scene.toml", (dir_ / "scene").string(), ManifestRules::Scene);
    ExpectSameManifest(m, back);
    EXPECT_NE(text.find("../"), std::string::npos)
        << "a path outside the folder is relative to it when it can be: " << text;
}

TEST_F(ManifestWriterTest, ADraftLeavesOutWhatIsNotMadeYetAndReadsBackAsADraft) {
    Manifest m;
    m.photograph = Room();
    EXPECT_TRUE(RoundTrip(m, ManifestRules::Draft).surfaces.empty());
    SurfaceSpec s;
    s.name = "Floor";
    s.tab = "Floor";
    s.widthMm = 2000;  // a length given before the corners are set
    s.heightMm = 1000;
    m.surfaces = {s};
    ExpectSameManifest(m, RoundTrip(m, ManifestRules::Draft));
    // The same text is no scene to build: decorscene says what is missing.
    EXPECT_THROW(RoundTrip(m), EManifestError);
}

}  // namespace
