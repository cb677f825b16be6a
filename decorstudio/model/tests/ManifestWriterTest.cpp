// The manifest writer: what it writes reads back through decorscene's reader to the same
// values, for the example scene and for the values most easily written wrong.

#include <gtest/gtest.h>

#include <filesystem>

#include "decorstudio/model/tests/StudioTestScene.h"
#include "quote/Product.h"
#include "tools/decorscene/DecorSceneErrors.h"
#include "tools/decorscene/ManifestWriter.h"

namespace {

namespace fs = std::filesystem;

class ManifestWriterTest : public StudioTestScene {
  protected:
    decorscene::SceneManifest RoundTrip(
        const decorscene::SceneManifest& m,
        decorscene::ManifestRules rules = decorscene::ManifestRules::Scene) const {
        const std::string text = decorscene::ManifestText(m, dir_.string());
        return decorscene::ParseSceneManifest(text, "scene.toml", dir_.string(), rules);
    }
};

TEST_F(ManifestWriterTest, TheExampleReadsBackToTheSameValues) {
    const decorscene::SceneManifest example =
        decorscene::ReadSceneManifest(DECORSCENE_EXAMPLE_DIR "/example.toml");
    const std::string text = decorscene::ManifestText(example, DECORSCENE_EXAMPLE_DIR);
    const decorscene::SceneManifest again = decorscene::ParseSceneManifest(
        text, "again.toml", fs::absolute(DECORSCENE_EXAMPLE_DIR).string());
    ExpectSameManifest(example, again);
    // Paths under the folder stay relative, so the scene moves with its folder.
    EXPECT_NE(text.find("photograph = \"room.png\""), std::string::npos) << text;
}

TEST_F(ManifestWriterTest, NumbersTextsAndPathsReadBackExactly) {
    const std::string photo = Room();
    const std::string swatch = SwatchPicture("tile.bmp");
    // A swatch outside the folder is named by its absolute path.
    fs::create_directories(dir_ / "scene");
    decorscene::SceneManifest m;
    m.photograph = photo;
    m.quality = 100;
    m.lossless = true;
    decorscene::SurfaceSpec s;
    s.name = "Floor \"main\" \\ tiles";
    s.tab = "Fl\u00f6r";
    s.mask = photo;
    s.corners = {{{0.1, 115.3333333333333}, {140, 115}, {110.00000000000001, 70}, {50, 1e-7}}};
    s.widthMm = 0.3;
    s.heightMm = 1e6;
    s.reference = 0x0A0B0C;
    s.shading = 0;
    decorscene::FinishSpec tile;
    tile.swatch = swatch;
    tile.widthMm = 600;
    tile.heightMm = 120.25;
    tile.layout = decorscene::Layout::Herringbone;
    tile.rotation = 45;
    tile.groutMm = 2.5;
    tile.groutColour = 0xFFFFFF;
    tile.seed = 4294967295u;
    tile.thumbnail = "t9";
    decorscene::FinishSpec paint;
    paint.name = "Sage";
    paint.colour = 0x000000;
    s.finishes = {tile, paint};
    m.surfaces = {s};
    decorscene::SurfaceSpec flat;
    flat.name = "Front";
    flat.tab = "Front";
    flat.mask = photo;
    flat.mmPerPixel = 0.125;
    flat.finishes = {paint};
    m.surfaces.push_back(flat);

    // Product data, in a currency of three minor digits, with the tax at its last digit.
    m.currency = "KWD";
    m.taxMillionths = 175001;
    m.surfaces[0].areaM2 = 12.345678;
    quote::Product boxed;
    boxed.code = "T-600 \"grey\"";
    boxed.priceMinor = 19999;  // 19.999 KWD
    boxed.unit = quote::Unit::Box;
    boxed.boxM2 = 1.44;
    boxed.waste = 0.125;
    boxed.link = "https://shop.example/t600?a=1&b=2";
    m.surfaces[0].finishes[0].product = boxed;
    quote::Product tins;
    tins.priceMinor = 5;
    tins.unit = quote::Unit::Litre;
    tins.coverageM2PerLitre = 11.5;
    tins.coats = 3;
    tins.tinLitres = 2.5;
    m.surfaces[0].finishes[1].product = tins;
    // The shop: a name that needs escaping, a logo outside the folder, a link with a query.
    decorscene::ShopSpec shop;
    shop.name = "Pretend \"Kitchens\" \\ Co.";
    shop.logo = swatch;
    shop.accent = 0xC01C28;
    shop.link = "https://kitchens.example/oak?a=1&b=2";
    m.shop = shop;

    const std::string text = decorscene::ManifestText(m, (dir_ / "scene").string());
    const decorscene::SceneManifest back = decorscene::ParseSceneManifest(
        text, "scene.toml", (dir_ / "scene").string(), decorscene::ManifestRules::Scene);
    ExpectSameManifest(m, back);
    EXPECT_NE(text.find("../"), std::string::npos)
        << "a path outside the folder is relative to it when it can be: " << text;
}

TEST_F(ManifestWriterTest, ADraftLeavesOutWhatIsNotMadeYetAndReadsBackAsADraft) {
    decorscene::SceneManifest m;
    m.photograph = Room();
    EXPECT_TRUE(RoundTrip(m, decorscene::ManifestRules::Draft).surfaces.empty());
    decorscene::SurfaceSpec s;
    s.name = "Floor";
    s.tab = "Floor";
    s.widthMm = 2000;  // a length given before the corners are set
    s.heightMm = 1000;
    m.surfaces = {s};
    ExpectSameManifest(m, RoundTrip(m, decorscene::ManifestRules::Draft));
    // The same text is no scene to build: decorscene says what is missing.
    EXPECT_THROW(RoundTrip(m), decorscene::EManifestError);
}

}  // namespace
