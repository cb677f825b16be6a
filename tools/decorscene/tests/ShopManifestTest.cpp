// The manifest's [shop]: carried into the library as the scene module reads it back, its
// logo as a resource of its own; a wrong key or value is refused at its line.

#include <gtest/gtest.h>

#include "SceneTestFolder.h"
#include "reslib/ResourceCollection.h"
#include "scene/ShopIdentity.h"
#include "tools/decorscene/DecorSceneErrors.h"

namespace {

using namespace decorscene;

// Builds a small library around each [shop] table and checks what comes out of it. SetUp draws the
// pictures first, since Build goes through the whole path from manifest file to library. Good
// tables are read back through ShopOf and the logo through Resource, while bad ones must make
// Build throw EManifestError.
class DecorSceneShop : public SceneTestFolder {
  protected:
    void SetUp() override {
        SceneTestFolder::SetUp();
        Picture("room.bmp", 40, 30, [](int, int) { return RGB(128, 128, 128); });
        Picture("mask.bmp", 40, 30, [](int x, int) { return x < 20 ? clBlack : clWhite; });
        Picture("logo.bmp", 24, 12, [](int x, int) { return x < 12 ? RGB(192, 28, 40) : clWhite; });
        // One pixel wider than the 1024 allowed.
        Picture("huge.bmp", 1025, 2, [](int, int) { return clWhite; });
    }
    // A manifest with shop as its [shop] table's lines (none: no table).
    std::string Build(const std::string& shop) const {
        return SceneTestFolder::Build(
            "photograph = \"room.bmp\"\n"
            "[[surface]]\nname = \"Wall\"\nmask = \"mask.bmp\"\nmm-per-pixel = 10\n"
            "  [[surface.finish]]\n  colour = \"#a0b0c0\"\n" +
            (shop.empty() ? "" : "[shop]\n" + shop));
    }
    static std::optional<scene::ShopIdentity> ShopOf(const std::string& library) {
        TzrResourceCollection opened;
        opened.Open(library, true);
        return scene::ReadLibraryShop(opened);
    }
};

TEST_F(DecorSceneShop, TheShopAndItsLogoReachTheLibrary) {
    const std::string library = Build(
        "name = \"Pretend Kitchens <b>&amp;</b>\"\nlogo = \"logo.bmp\"\naccent = \"#c01c28\"\n"
        "link = \"https://kitchens.example/oak?x=1\"\n");
    // The accent reads as 0xRRGGBB, so "#c01c28" becomes 0xC01C28, and the markup in the name
    // comes through unchanged. The logo is given by its resource name, not its file name.
    EXPECT_EQ(ShopOf(library),
              (scene::ShopIdentity{"Pretend Kitchens <b>&amp;</b>", 0xC01C28,
                                   "https://kitchens.example/oak?x=1", "shop-logo"}));
    const auto logo = Resource(library, "shop-logo", "bmp");
    ASSERT_EQ(logo->Width(), 24);
    EXPECT_EQ(logo->Pixel(0, 0), RGB(192, 28, 40));
    // The last pixel of the 24 x 12 logo, in its white right half.
    EXPECT_EQ(logo->Pixel(23, 11), clWhite);
    // Every key may be left out; no table, no shop.
    EXPECT_EQ(ShopOf(Build("name = \"Just a name\"\n")),
              (scene::ShopIdentity{"Just a name", std::nullopt, "", ""}));
    EXPECT_EQ(ShopOf(Build("")), std::nullopt);
}

TEST_F(DecorSceneShop, AWrongKeyOrValueIsRefusedAtItsLine) {
    struct Case {
        std::string shop;
        std::string message;
    };
    const Case cases[] = {
        {"link = \"javascript:alert(1)\"\n", "shop.link: must be an http:// or https:// address"},
        {"link = \"//kitchens.example/\"\n", "shop.link: must be an http:// or https:// address"},
        {"accent = \"red\"\n", "shop.accent: must be a colour"},
        {"motto = \"Best\"\n", "shop.motto: unknown key"},
        {"name = \"two\\nlines\"\n", "shop.name: must be one line of at most 200 bytes"},
        {"name = \"" + std::string(201, 'n') + "\"\n", "shop.name: must be one line"},
        {"logo = \"none.png\"\n", "shop.logo: no such file"},
        {"logo = \"huge.bmp\"\n", "shop.logo: the logo is 1025 x 2 pixels; at most 1024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shop);
        try {
            Build(c.shop);
            ADD_FAILURE() << "built";
        } catch (const EManifestError& e) {
            EXPECT_NE(e.Message().find("scene.toml:9:"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
    }
    // Exactly 200 bytes is still accepted; the case above with 201 is refused.
    EXPECT_NO_THROW(Build("name = \"" + std::string(200, 'n') + "\"\n"));
}

}  // namespace
