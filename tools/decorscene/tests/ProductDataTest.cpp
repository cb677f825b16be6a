// The product data decorscene writes into the library: what the manifest says of prices,
// and each surface's area, measured or given.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "FloorCamera.h"
#include "SceneTestFolder.h"
#include "reslib/ResourceCollection.h"
#include "scene/DesignCode.h"
#include "scene/LibraryQuote.h"
#include "scene/LibraryScene.h"

namespace {

using namespace decorscene;

class ProductData : public SceneTestFolder {
  protected:
    void SetUp() override {
        RoomAndSwatch();
        // 20 x 30 pixels of floor; a wall of 10 x 30.
        Picture("floor.bmp", 40, 30, [](int x, int) { return x < 20 ? clBlack : clWhite; });
        Picture("wall.bmp", 40, 30, [](int x, int) { return x >= 30 ? clBlack : clWhite; });
    }

    static std::string Text(const std::string& top) {
        return "photograph = \"room.bmp\"\nlossless = true\n" + top +
               "[[surface]]\nname = \"Floor\"\nmask = \"floor.bmp\"\nmm-per-pixel = 10\n"
               "[[surface.finish]]\nswatch = \"swatch.bmp\"\nsize = [600, 600]\ngrout = 3\n"
               "[surface.finish.product]\ncode = \"TL-6060\"\nprice = 24.905\nunit = \"box\"\n"
               "box = 1.44\n"
               "[[surface.finish]]\nswatch = \"swatch.bmp\"\nsize = [300, 300]\n"
               "[[surface]]\nname = \"Wall\"\nmask = \"wall.bmp\"\nmm-per-pixel = 10\n"
               "area = 7.25\n"
               "[[surface.finish]]\ncolour = \"#f0f0e8\"\n[surface.finish.product]\n"
               "price = 9.99\nunit = \"litre\"\ncoverage = 12\ncoats = 2\ntin = 2.5\n";
    }
};

TEST_F(ProductData, TheLibraryHoldsPricesAndEachSurfacesArea) {
    TzrResourceCollection library;
    library.Open(Build(Text("currency = \"EUR\"\ntax = 0.2\n")), true);
    const auto products = scene::ReadLibraryProducts(library);
    ASSERT_TRUE(products);
    EXPECT_EQ(products->currency, "EUR");
    EXPECT_EQ(products->taxMillionths, 200000);
    // 600 pixels of 10 x 10 mm.
    ASSERT_NE(products->Area(0), nullptr);
    EXPECT_NEAR(products->Area(0)->m2, 0.06, 1e-9);
    EXPECT_EQ(products->Area(0)->leftOut, 0);
    // Given, not the 0.03 m² of its mask.
    EXPECT_EQ(products->Area(1)->m2, 7.25);
    ASSERT_EQ(products->finishes.size(), 2u);
    const quote::FinishProduct& tile = products->finishes[0];
    EXPECT_EQ(tile.thumbnail, "f1");
    EXPECT_EQ(tile.lay, (quote::Lay{600, 600, 3, quote::Layout::Straight, 0}));
    EXPECT_EQ(tile.product.priceMinor, 2491);
    EXPECT_EQ(tile.product.code, "TL-6060");
    EXPECT_EQ(products->finishes[1].surface, 1u);
    EXPECT_EQ(products->finishes[1].product.coats, 2);
    EXPECT_EQ(products->Find(0, "f2"), nullptr);
}

TEST_F(ProductData, ALibraryWithoutACurrencyHoldsNone) {
    std::string text = Text("");
    // Without prices: the products' tables go, and so does the need for a currency.
    for (const char* table : {"[surface.finish.product]\ncode = \"TL-6060\"\nprice = 24.905\n"
                              "unit = \"box\"\nbox = 1.44\n",
                              "[surface.finish.product]\nprice = 9.99\nunit = \"litre\"\n"
                              "coverage = 12\ncoats = 2\ntin = 2.5\n"}) {
        text.erase(text.find(table), std::string(table).size());
    }
    TzrResourceCollection library;
    library.Open(Build(text), true);
    EXPECT_FALSE(scene::ReadLibraryProducts(library));
}

TEST_F(ProductData, AMaskPastTheHorizonIsNoted) {
    // The floor's corners put the horizon through the picture at y = 10: rows 0 to 9 of the
    // mask lie past it.
    Picture("tall.bmp", 40, 30, [](int x, int) { return x < 20 ? clBlack : clWhite; });
    std::string text = Text("currency = \"EUR\"\n");
    text.replace(text.find("mask = \"floor.bmp\"\nmm-per-pixel = 10"),
                 std::string("mask = \"floor.bmp\"\nmm-per-pixel = 10").size(),
                 "mask = \"tall.bmp\"\ncorners = [[0, 30], [40, 30], [30, 20], [10, 20]]\n"
                 "size = [1000, 1000]");
    std::ostringstream notes;
    BuildOptions options;
    options.notes = &notes;
    TzrResourceCollection library;
    library.Open(Build(text, options), true);
    EXPECT_NE(notes.str().find("pixels of the mask lie past the plane's horizon"),
              std::string::npos)
        << notes.str();
    const auto products = scene::ReadLibraryProducts(library);
    EXPECT_GT(products->Area(0)->leftOut, 0);
    EXPECT_GT(products->Area(0)->m2, 0);
}

// A photographed floor of 1.4 x 3 m, all in the picture, through a camera 1.5 m up, pitched
// 35 degrees down, its corners given by a 600 mm tile elsewhere on it: the library holds its
// area within 1 %, and its quote the boxes a tiler orders, 4.2 m² x 1.1 = 4.62 m² over
// 0.36 m² = 12.8, so 13 tiles, four a box: 4 boxes.
TEST_F(ProductData, APhotographedFloorIsMeasuredAndQuotedInBoxes) {
    using namespace floorcamera;
    const Homography floor = Camera{1500, 35, 800}.FloorToPicture();
    const Rect rect{-700, 1300, 700, 4300};
    TBitmap mask;
    DrawFloorMask(floor, rect, mask);
    Picture("photo.bmp", kWidth, kHeight, [](int, int) { return RGB(150, 140, 130); });
    Picture("floor-mask.bmp", kWidth, kHeight, [&mask](int x, int y) { return mask.Pixel(x, y); });
    std::string corners = "corners = [";
    for (const PointD p :
         {PointD{200, 2000}, PointD{800, 2000}, PointD{800, 2600}, PointD{200, 2600}}) {
        const PointD at = floor.Apply(p);
        char point[80];
        std::snprintf(point, sizeof point, "[%.9f, %.9f], ", at.x, at.y);
        corners += point;
    }
    corners += "]\n";
    TzrResourceCollection library;
    library.Open(Build("photograph = \"photo.bmp\"\nlossless = true\ncurrency = \"EUR\"\n"
                       "[[surface]]\nname = \"Floor\"\nmask = \"floor-mask.bmp\"\n" +
                       corners +
                       "size = [600, 600]\n[[surface.finish]]\nswatch = \"swatch.bmp\"\n"
                       "size = [600, 600]\n[surface.finish.product]\ncode = \"TL-6060\"\n"
                       "price = 39.90\nunit = \"box\"\nbox = 1.44\n"),
                 true);
    const auto products = scene::ReadLibraryProducts(library);
    ASSERT_TRUE(products);
    EXPECT_NEAR(products->Area(0)->m2 / rect.M2(), 1.0, 0.01) << products->Area(0)->m2;
    EXPECT_EQ(products->Area(0)->leftOut, 0);
    const scene::SceneDescription description = scene::ReadLibraryScene(library);
    const quote::Quote quote =
        scene::DesignQuote(description, &*products, scene::ParseDesignCode(description, "f1"));
    ASSERT_EQ(quote.lines.size(), 1u);
    EXPECT_EQ(quote.lines[0].takeOff->pieces, 13);
    EXPECT_EQ(quote.lines[0].takeOff->boxes, 4);
    EXPECT_EQ(quote.totalMinor, 4 * 3990);
}

}  // namespace
