// Prices, pack sizes and areas in the manifest: read as decimals from their text, and bad
// product data refused with its line and key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestFolder.h"
#include "tools/decorscene/DecorSceneErrors.h"
#include "tools/decorscene/SceneManifest.h"

namespace {

using namespace decorscene;

// Checks how a manifest's product data is parsed, from one 23-line manifest that holds a tile sold
// by the box and a paint sold by the litre. Each test takes that text, whole or with a line
// swapped, and passes it straight to the parser, so no library is built. Good values are compared
// in the parsed form, prices as whole minor units. Bad ones must throw EManifestError, whose
// message is searched for the line, the key and the reason.
class ProductManifest : public SceneTestFolder {
  protected:
    void SetUp() override {
        RoomAndSwatch();
        // The left 20 of the 40 columns are black, which marks the surface; the size matches
        // room.bmp.
        Picture("mask.bmp", 40, 30, [](int x, int) { return x < 20 ? clBlack : clWhite; });
    }

    // Lines 1 to 23, each case changing one of them.
    static std::string Text(int line = 0, const std::string& replacement = "") {
        std::vector<std::string> lines = {
            "photograph = \"room.bmp\"",
            "currency = \"EUR\"",
            "tax = 0.2",
            "[[surface]]",
            "name = \"Floor\"",
            "mask = \"mask.bmp\"",
            "mm-per-pixel = 10",
            "[[surface.finish]]",
            "swatch = \"swatch.bmp\"",
            "size = [600, 600]",
            "[surface.finish.product]",
            "code = \"TL-6060\"",
            "price = 24.905",
            "unit = \"box\"",
            "box = 1.44",
            "link = \"https://shop.example/tl-6060\"",
            "[[surface.finish]]",
            "colour = \"#f0f0e8\"",
            "[surface.finish.product]",
            "price = \"12.50\"",
            "unit = \"litre\"",
            "coverage = 12",
            "coats = 2",
        };
        return ChangedLines(std::move(lines), line, replacement);
    }

    // The text is parsed from memory; "scene.toml" serves as the name that error messages start
    // with.
    SceneManifest Parse(const std::string& text) const {
        return ParseSceneManifest(text, "scene.toml", dir_.string());
    }
};

TEST_F(ProductManifest, ReadsPricesAsDecimalsAndPackSizes) {
    const SceneManifest m = Parse(Text());
    EXPECT_EQ(m.currency, "EUR");
    // Held in millionths: 0.2 x 1,000,000 = 200,000.
    EXPECT_EQ(m.taxMillionths, 200000);
    const auto& tile = *m.surfaces[0].finishes[0].product;
    EXPECT_EQ(tile.code, "TL-6060");
    // 24.905 is 24.904999... as a double: read from the text, it rounds up.
    EXPECT_EQ(tile.priceMinor, 2491);
    EXPECT_EQ(tile.unit, quote::Unit::Box);
    EXPECT_DOUBLE_EQ(tile.boxM2, 1.44);
    EXPECT_EQ(tile.link, "https://shop.example/tl-6060");
    const auto& paint = *m.surfaces[0].finishes[1].product;
    // A price may also be a quoted string, here "12.50", giving 1250 cents.
    EXPECT_EQ(paint.priceMinor, 1250);
    EXPECT_EQ(paint.coats, 2);
    EXPECT_DOUBLE_EQ(paint.coverageM2PerLitre, 12);
    EXPECT_FALSE(m.surfaces[0].areaM2);

    // The yen has no minor unit, so 2_490.5 rounds up to 2491 whole yen, the underscore only
    // grouping digits. The offset is looked up in the unchanged text, which works because the JPY
    // line is as long as the EUR one it replaces; 14 is the length of "price = 24.905".
    const SceneManifest yen =
        Parse(Text(2, "currency = \"JPY\"")
                  .replace(Text().find("price = 24.905"), 14, "price = 2_490.5"));
    EXPECT_EQ(yen.surfaces[0].finishes[0].product->priceMinor, 2491);
    // Columns count characters: after "Grès €" on the line, the price's text is still found.
    std::string inlineTable = Text();
    // Swaps the first finish's whole product table, up to the second finish, for an inline one. In
    // UTF-8 "è" takes two bytes and "€" three, so the price's byte offset runs three ahead of its
    // column.
    inlineTable.replace(inlineTable.find("[surface.finish.product]"),
                        inlineTable.find("[[surface.finish]]\ncolour") -
                            inlineTable.find("[surface.finish.product]"),
                        "product = { code = \"Grès €\", price = 24.905, unit = \"box\", box = "
                        "1.44 }\n");
    // Kept in a named variable because the reference below points into it and would dangle if
    // taken from a temporary.
    const SceneManifest inlinedManifest = Parse(inlineTable);
    const auto& inlined = *inlinedManifest.surfaces[0].finishes[0].product;
    EXPECT_EQ(inlined.code, "Grès €");
    EXPECT_EQ(inlined.priceMinor, 2491);
}

TEST_F(ProductManifest, AreaOverridesTheMeasure) {
    // The replacement holds two lines, so the scale stays and the area is added beneath it.
    const SceneManifest m = Parse(Text(7, "mm-per-pixel = 10\narea = 12.5"));
    EXPECT_EQ(m.surfaces[0].areaM2, 12.5);
}

TEST_F(ProductManifest, BadProductDataIsRefusedWithItsLineAndKey) {
    struct Case {
        int line;
        std::string text;
        std::string key;
        std::string what;
        int atLine = 0;  // the line the error names, when not the line changed
    };
    const std::string tile = "surface[1].finish[1].product.";
    const std::string paint = "surface[1].finish[2].product.";
    const Case cases[] = {
        {13, "price = -1.50", tile + "price", "must not be negative"},
        {13, "price = 0x10", tile + "price", "must be written as a decimal"},
        {13, "price = \"12,50\"", tile + "price", "is not a decimal number"},
        {13, "price = true", tile + "price", "must be a decimal number"},
        {14, "unit = \"sqm\"", tile + "unit", "must be \"m2\", \"box\""},
        {15, "box = 0", tile + "box", "must be more than 0"},
        {15, "box = 0.1", tile + "unit", "holds no whole piece", 14},
        {15, "# no box", tile + "unit", "box's m² is not given", 14},
        {16, "link = \"ftp://shop.example/x\"", tile + "link", "must be a web address"},
        {16, "link = \"javascript:alert(1)\"", tile + "link", "must be a web address"},
        {16, "link = \"https://shop.example/a b\"", tile + "link", "must be a web address"},
        {16, "colour = 3", tile + "colour", "unknown key"},
        {16, "coverage = 10", tile + "coverage", "is for paint"},
        {16, "waste = 1.5", tile + "waste", "must be from 0"},
        {22, "tin = 2.5", paint + "coats", "goes with coverage", 23},
        {23, "coats = 0", paint + "coats", "from 1 to 20"},
        {21, "unit = \"box\"", paint + "unit", "paint is sold by the litre"},
        {2, "currency = \"EURO\"", "currency", "unknown currency"},
        {3, "tax = 1.2", "tax", "a fraction from 0 to 1"},
        {3, "tax = -0.2", "tax", "must not be negative"},
        {7, "mm-per-pixel = 10\narea = 0", "surface[1].area", "must be more than 0", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Parse(Text(c.line, c.text));
            // Records a failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const EManifestError& e) {
            const int line = c.atLine > 0 ? c.atLine : c.line;
            const std::string prefix = "scene.toml:" + std::to_string(line) + ":";
            EXPECT_EQ(e.Message().substr(0, prefix.size()), prefix) << e.Message();
            // The separators on both sides make the key match whole, not as the tail of a longer
            // one.
            EXPECT_NE(e.Message().find(": " + c.key + ": "), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.what), std::string::npos) << e.Message();
        }
    }
}

TEST_F(ProductManifest, APriceNeedsTheCurrency) {
    try {
        Parse(Text(2, "# no currency"));
        ADD_FAILURE() << "read";
    } catch (const EManifestError& e) {
        // Column 9 is where the value starts, after the eight characters of "price = ".
        EXPECT_NE(e.Message().find("scene.toml:13:9: surface[1].finish[1].product.price: a "
                                   "price needs the manifest's currency"),
                  std::string::npos)
            << e.Message();
    }
}

}  // namespace
