/*
 * Prices designs from a library file alone: the scene's description gives the surfaces' and
 * finishes' names, the "products" text gives areas, prices and units, and DesignQuote joins the
 * two for the chosen rows. The tests cover lines with a price, lines without one and a library
 * that has no product data at all.
 */
#include "scene/LibraryQuote.h"

#include <gtest/gtest.h>

#include "reslib/ResourceCollection.h"
#include "scene/LibraryScene.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/TempFolderTest.h"

namespace {

// Walls: a1 paint (30 m²); Door: b2 sold by the box, but the Door has no area; Rug: c1
// tiles by the m²; Ceiling: no product data.
const char* const kProducts =
    "decorsuite products 1\r\n"
    "currency\tEUR\r\n"
    "area\t1\t30\t0\r\n"
    "area\t3\t4.5\t0.25\r\n"
    "finish\t1\ta1\r\ncode\tPT-1\r\nprice\t9.99\r\nunit\tlitre\r\ncoverage\t12\r\n"
    "coats\t2\r\ntin\t2.5\r\n"
    "finish\t2\tb2\r\nprice\t40\r\nunit\tbox\r\nbox\t2\r\n"
    "finish\t3\tc1\r\nlay\t300\t300\t0\tstraight\t0\r\nprice\t19.99\r\nunit\tm2\r\n";

class LibraryQuoteTest : public TempFolderTest {
  protected:
    std::string Library(bool withProducts) const {
        auto resources = scenebytes::DescribedSceneResources(scenebytes::FourSurfaceScene());
        if (withProducts) {
            // The scene is the same either way; the product text is one more resource beside the
            // scene's own.
            resources.push_back({"products", "txt", kProducts});
        }
        return Write("scene.zrl", scenebytes::LibraryFile(resources));
    }
};

TEST_F(LibraryQuoteTest, PricesADesignFromTheLibraryAlone) {
    TzrResourceCollection library;
    library.Open(Library(true), true);
    const scene::SceneDescription description = scene::ReadLibraryScene(library);
    const auto products = scene::ReadLibraryProducts(library);
    ASSERT_TRUE(products);
    scene::Design design(4);
    // Layers and rows count from 0 here, while the product text numbers surfaces from 1: layer 0,
    // row 0 is a1 on surface 1, and layer 1, row 1 is b2 on surface 2.
    design.Choose(0, 0);
    design.Choose(1, 1);
    design.Choose(2, 0);
    design.Choose(3, 0);
    const quote::Quote quote = scene::DesignQuote(description, &*products, design);
    ASSERT_EQ(quote.lines.size(), 4u);
    // 30 m² x 2 coats / 12 = 5 L, two tins of 2.5 L: 5 x 9.99 = 49.95.
    EXPECT_EQ(quote.lines[0].surface, "Walls surface");
    EXPECT_EQ(quote.lines[0].finish, "Walls finish 1");
    // Amounts are whole minor units, so 49.95 EUR is 4995 and can be compared exactly.
    EXPECT_EQ(quote.lines[0].amountMinor, 4995);
    // An unpriced line keeps its place in the quote. The Door's finish has a price but its surface
    // no area, which is reported as a problem; the Ceiling below has no product data, which is no
    // problem, just no price.
    EXPECT_FALSE(quote.lines[1].Priced());
    EXPECT_EQ(quote.lines[1].problem, "the surface's area is not known");
    // 4.5 x 1.1 = 4.95 m² x 19.99 = 98.9505, so 98.95.
    EXPECT_EQ(quote.lines[2].amountMinor, 9895);
    // The last field of the area line for surface 3.
    EXPECT_DOUBLE_EQ(quote.lines[2].leftOut, 0.25);
    EXPECT_FALSE(quote.lines[3].Priced());
    EXPECT_TRUE(quote.lines[3].problem.empty());
    // The total adds up the priced lines and passes over the other two: 148.90 EUR.
    EXPECT_EQ(quote.totalMinor, 4995 + 9895);

    // A surface as pictured has no line.
    design.ResetLayer(0);
    // Walls goes and three lines stay, the two without a price among them.
    EXPECT_EQ(scene::DesignQuote(description, &*products, design).lines.size(), 3u);
}

TEST_F(LibraryQuoteTest, ALibraryWithoutProductDataHasNoPrice) {
    TzrResourceCollection library;
    library.Open(Library(false), true);
    EXPECT_FALSE(scene::ReadLibraryProducts(library));
    scene::Design design(4);
    design.Choose(0, 0);
    // A null products pointer stands for a library without product data; the quote still names the
    // surface and its finish.
    const quote::Quote quote =
        scene::DesignQuote(scene::ReadLibraryScene(library), nullptr, design);
    ASSERT_EQ(quote.lines.size(), 1u);
    EXPECT_FALSE(quote.lines[0].Priced());
    EXPECT_EQ(quote::QuoteText(quote),
              "Walls surface: Walls finish 1: no price\n"
              "Total: no price\n");
}

}  // namespace
