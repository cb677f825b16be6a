/*
 * Checks that products written as text read back equal, and that damaged text is refused with an
 * EQuoteError that says what is wrong, and on which line where one is to blame. Sample builds a
 * value, ProductText writes it, Lines cuts the text up, and ParseProductText takes those lines and
 * must give the same value again. The damaged texts go through Lines as well. The tests share no
 * state, since each builds its own input.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "quote/ProductText.h"
#include "quote/QuoteErrors.h"

namespace quote {
namespace {

// Cuts at LF and drops one CR before it, so the CRLF text of ProductText and the plain LF literals
// below give the same lines. A final line end adds no empty line, and an empty text gives no lines
// at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The empty check must come first: back() on an empty string is undefined.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Two finishes that fill different optional fields, a boxed tile and a paint by the litre, so that
// the round trip covers both. Tax is in millionths: 200000 is 0.2, or 20 %.
LibraryProducts Sample() {
    LibraryProducts products;
    products.currency = "EUR";
    products.taxMillionths = 200000;
    // The gap in the middle checks that a missing area stays missing and the one after it keeps
    // its place.
    products.areas = {SurfaceMeasure{23.456789, 0.125}, std::nullopt, SurfaceMeasure{4, 0}};
    FinishProduct tile;
    tile.surface = 0;
    tile.thumbnail = "f1";
    tile.lay = Lay{600, 600, 3, Layout::Herringbone, 45};
    tile.product.code = "TL-6060";
    tile.product.priceMinor = 2491;
    tile.product.unit = Unit::Box;
    tile.product.boxM2 = 1.44;
    tile.product.waste = 0.12;
    tile.product.link = "https://shop.example/tl-6060?c=grey";
    FinishProduct paint;
    paint.surface = 2;
    paint.thumbnail = "w%20white";
    // A price of 0 is a price, unlike none at all, and has to survive the round trip.
    paint.product.priceMinor = 0;
    paint.product.unit = Unit::Litre;
    paint.product.coverageM2PerLitre = 12.5;
    paint.product.coats = 2;
    paint.product.tinLitres = 2.5;
    products.finishes = {tile, paint};
    return products;
}

TEST(ProductTextTest, ReadsBackWhatItWrites) {
    const LibraryProducts products = Sample();
    const std::string text = ProductText(products);
    EXPECT_EQ(ParseProductText(Lines(text)), products);
    // 2491 minor units with the two digits of EUR are written as 24.91.
    EXPECT_NE(text.find("price\t24.91\r\n"), std::string::npos) << text;
    // Surfaces count from 1 in the text and from 0 in memory, so areas[0] is written as area 1.
    EXPECT_NE(text.find("area\t1\t23.456789\t0.125\r\n"), std::string::npos) << text;
    ASSERT_NE(ParseProductText(Lines(text)).Find(2, "w%20white"), nullptr);
    // f1 is on surface 0 only: a thumbnail is looked up together with its surface.
    EXPECT_EQ(ParseProductText(Lines(text)).Find(1, "f1"), nullptr);
    EXPECT_EQ(ParseProductText(Lines(text)).Area(1), nullptr);
}

TEST(ProductTextTest, RefusesDamagedTextNamingTheLine) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"decorsuite products 2\n", "line 1: the text does not begin"},
        {"", "no \"decorsuite products 1\" line"},
        {"decorsuite products 1\n", "no currency line"},
        {"decorsuite products 1\ncurrency\tEURO\n", "line 2: unknown currency"},
        {"decorsuite products 1\ncurrency\tEUR\ncurrency\tEUR\n", "line 3: currency given twice"},
        {"decorsuite products 1\ncurrency\tEUR\ntax\t1.5\n", "line 3: tax must be a fraction"},
        {"decorsuite products 1\ncurrency\tEUR\narea\t9\t1\t0\n", "line 3: area: \"9\""},
        {"decorsuite products 1\ncurrency\tEUR\narea\t1\tnan\t0\n", "line 3: area: \"nan\""},
        {"decorsuite products 1\ncurrency\tEUR\narea\t1\t2\t1.5\n", "line 3: area: \"1.5\""},
        {"decorsuite products 1\ncurrency\tEUR\narea\t1\t2\n", "line 3: area takes 3 fields"},
        {"decorsuite products 1\ncurrency\tEUR\narea\t1\t2\t0\narea\t1\t2\t0\n",
         "line 4: the area of surface 1 given twice"},
        {"decorsuite products 1\nfinish\t1\tf1\n", "line 2: a finish before the currency"},
        {"decorsuite products 1\ncurrency\tEUR\nprice\t1\n", "line 3: unknown keyword \"price\""},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nunit\tbox\n",
         "line 3: the finish has no price line"},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nprice\t-1\nunit\tbox\n",
         "line 4: price must not be negative"},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nprice\t1,5\nunit\tbox\n",
         "line 4: price: \"1,5\" is not a decimal"},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nprice\t1\nprice\t2\n",
         "line 5: price given twice"},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nprice\t1\nunit\tsqm\n",
         "line 5: unknown unit \"sqm\""},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nlink\tfile:///etc/passwd\n",
         "line 4: the link is not an http or https address"},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nlay\t600\t600\t0\tdiagonal\t0\n",
         "line 4: unknown layout \"diagonal\""},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nlay\t600\t600\t0\tstraight\t30\n",
         "line 4: rotation must be 0, 45 or 90"},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\ncoats\t1.5\n",
         "line 4: coats must be a whole number"},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\tf1\nprice\t1\nunit\tbox\n"
         "finish\t1\tf1\n",
         "line 6: finish f1 of surface 1 given twice"},
        {"decorsuite products 1\ncurrency\tEUR\nfinish\t1\t\n",
         "line 3: the finish has no thumbnail"},
    };
    for (const Case& c : cases) {
        try {
            ParseProductText(Lines(c.text));
            // Reached only when the text was accepted. ADD_FAILURE does not stop the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const EQuoteError& error) {
            EXPECT_NE(error.Message().find(c.what), std::string::npos)
                << c.text << " gave " << error.Message();
        }
    }
}

TEST(ProductTextTest, SkipsCommentsAndBlankLines) {
    // The lines are passed directly, without Lines. A comment and a blank line may even stand
    // before the opening line.
    const LibraryProducts products =
        ParseProductText({"# made by hand", "", "decorsuite products 1", "currency\tJPY", ""});
    EXPECT_EQ(products.currency, "JPY");
    EXPECT_TRUE(products.finishes.empty());
}

TEST(ProductTextTest, RefusesToWriteANameWithATab) {
    LibraryProducts products = Sample();
    // Tabs separate the fields of a line, so a tab within the code would read back as a further
    // field; writing has to fail instead.
    products.finishes[0].product.code = "TL\t6060";
    EXPECT_THROW(ProductText(products), EQuoteError);
}

}  // namespace
}  // namespace quote
