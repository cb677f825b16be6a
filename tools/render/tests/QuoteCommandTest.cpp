// decorrender quote and --all --quotes on a library that describes its own scene and
// carries product data: figures worked out by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/ScratchFolderTest.h"

namespace {

// The figures of scenebytes::FourSurfaceProducts, worked out there by hand.
class QuoteCommandTest : public ScratchFolderTest {
  protected:
    // Both libraries hold the same scene and differ only in product data, so a price that shows
    // for room.zrl and not for bare.zrl comes from that data alone.
    void SetUp() override {
        Write("bare.zrl", scenebytes::DescribedSceneLibrary(scenebytes::FourSurfaceScene()));
        Write("room.zrl",
              scenebytes::DescribedSceneLibraryWithProducts(scenebytes::FourSurfaceScene()));
    }
    // Runs in the scratch folder, so the relative library names and output folders in the
    // arguments resolve there and the checks find them under dir_.
    ProgramResult Run(const std::vector<std::string>& arguments) const {
        return RunProgram(DECORRENDER_PROGRAM, arguments, dir_.string());
    }
};

// The whole output is compared, so wording, order and rounding are all fixed. The subtotal is
// 49.95 + 638.40 = 688.35, its 20 % tax 137.67, the total 826.02. Surfaces without a price keep
// their line but add nothing.
TEST_F(QuoteCommandTest, PrintsEachLineAndTheTotal) {
    const ProgramResult r = Run({"quote", "room.zrl", "--design", "a1-b1-c1-d1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Design a1-b1-c1-d1\n"
              "Walls surface: Walls finish 1 (PT-1), 30.00 m²: 5 L x 9.99 = 49.95 EUR\n"
              "Door surface: Door finish 1: no price\n"
              "Rug surface: Rug finish 1 (TL-6060), 20.00 m² (5 % of it past the horizon left "
              "out): 16 boxes x 39.90 = 638.40 EUR\n"
              "Ceiling surface: Ceiling finish 1: no price\n"
              "Subtotal: 688.35 EUR\n"
              "Tax 20 %: 137.67 EUR\n"
              "Total: 826.02 EUR (some surfaces have no price)\n");
}

TEST_F(QuoteCommandTest, JsonGivesDecimalStringsBesideMinorUnits) {
    // An underscore leaves a surface out of the design. Here that drops the two surfaces without a
    // price, so the quote is complete while its total stays the 826.02 of the full design.
    const ProgramResult r = Run({"quote", "room.zrl", "--design", "a1-_-c1-_", "--json"});
    // Stops here on a failed run, because parsing its output as JSON would throw and hide the
    // error text.
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json quote = nlohmann::json::parse(r.out);
    EXPECT_EQ(quote["currency"], "EUR");
    EXPECT_EQ(quote["design"], "a1-_-c1-_");
    EXPECT_EQ(quote["complete"], true);
    ASSERT_EQ(quote["surfaces"].size(), 2u);
    // Surfaces left out of the design get no entry, so the rug is at index 1, not at its place in
    // the scene.
    const nlohmann::json& rug = quote["surfaces"][1];
    EXPECT_EQ(rug["surface"], "Rug surface");
    EXPECT_EQ(rug["code"], "TL-6060");
    EXPECT_EQ(rug["link"], "https://shop.example/tl-6060");
    EXPECT_DOUBLE_EQ(rug["area_m2"].get<double>(), 20);
    EXPECT_DOUBLE_EQ(rug["waste"].get<double>(), 0.1);
    EXPECT_EQ(rug["pieces"], 61);
    EXPECT_EQ(rug["boxes"], 16);
    // The quantity is what the price multiplies: boxes for the rug, 16 x 39.90 = 638.40, and not
    // its 61 pieces.
    EXPECT_EQ(rug["quantity"], 16);
    EXPECT_EQ(rug["unit"], "box");
    EXPECT_EQ(rug["amount"], "638.40");
    EXPECT_EQ(rug["amount_minor"], 63840);
    const nlohmann::json& walls = quote["surfaces"][0];
    EXPECT_EQ(walls["tins"], 2);
    // The walls are priced by the litre, 5 x 9.99, so their quantity differs from the count of
    // tins.
    EXPECT_DOUBLE_EQ(walls["quantity"].get<double>(), 5);
    EXPECT_EQ(walls["unit"], "litre");
    EXPECT_EQ(quote["total"], "826.02");
    EXPECT_EQ(quote["total_minor"], 82602);
    // In minor units: 4995 + 63840 = 68835, a fifth of that is 13767, and together they make
    // 82602.
    EXPECT_EQ(quote["tax_minor"], 13767);
}

// Missing prices are no error: the exit status stays 0, the text drops the subtotal and tax lines,
// and the JSON holds nulls rather than zeros.
TEST_F(QuoteCommandTest, ALibraryWithoutProductDataHasNoPrice) {
    ProgramResult r = Run({"quote", "bare.zrl", "--design", "a1-_-_-_"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Design a1-_-_-_\nWalls surface: Walls finish 1: no price\nTotal: no price\n");
    r = Run({"quote", "bare.zrl", "--design", "a1-_-_-_", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json quote = nlohmann::json::parse(r.out);
    // The keys must be there with a null value: quote is const, and its operator[] may not be
    // asked for a key that is absent.
    EXPECT_TRUE(quote["currency"].is_null());
    EXPECT_TRUE(quote["total"].is_null());
    EXPECT_TRUE(quote["surfaces"][0]["amount"].is_null());
}

TEST_F(QuoteCommandTest, RefusesWhatItCannotQuote) {
    // Each message is the expected start of standard error. Entries with only the program's name
    // leave the rest of the wording open.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"quote", "room.zrl"}, "decorrender: no design given (--design CODE)\n"},
        {{"quote", "--design", "a1-b1-c1-d1"}, "decorrender: no library given\n"},
        {{"quote", "room.zrl", "--design", "a9-b1-c1-d1"}, "decorrender: "},
        {{"quote", "room.zrl", "--design", "a1-b1-c1-d1", "-o", "x"}, "decorrender: "},
        {{"room.zrl", "--quotes", "-o", "x.ppm"}, "decorrender: --quotes goes with --all"},
        {{"render", "room.zrl", "--quotes", "-o", "x.ppm"},
         "decorrender: --quotes goes with --all"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = Run(c.arguments);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(c.arguments);
        // substr stops at the end of a shorter text, so a brief or empty error fails the
        // comparison instead of throwing.
        EXPECT_EQ(r.err.substr(0, std::string(c.message).size()), c.message) << r.err;
        // A refused command must leave standard output empty, so that no partial quote is taken
        // for a result.
        EXPECT_EQ(r.out, "");
    }
    // A damaged product text is named with its line.
    auto resources = scenebytes::DescribedSceneResources(scenebytes::FourSurfaceScene());
    resources.push_back({"products", "txt", "decorsuite products 1\ncurrency\tEUR\nprice\t1\n"});
    Write("damaged.zrl", scenebytes::LibraryFile(resources));
    const ProgramResult r = Run({"quote", "damaged.zrl", "--design", "a1-_-_-_"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("products text, line 3"), std::string::npos) << r.err;
}

// quote is one of decorrender's commands: named in the overview, with a help of its own.
TEST_F(QuoteCommandTest, IsACommandWithItsOwnHelp) {
    ProgramResult r = Run({"quote", "--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("decorrender quote"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--design CODE"), std::string::npos) << r.out;
    // Without a command, --help shows the program's overview, which must list quote too.
    r = Run({"--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("quote LIB"), std::string::npos) << r.out;
}

TEST_F(QuoteCommandTest, AllWritesOneQuoteLinePerDesignOnRequest) {
    ProgramResult r = Run({"room.zrl", "--all", "-o", "out", "--format", "bmp", "--quotes", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    // If the file is missing the stream yields no rows, and the count below ends the test before
    // rows are indexed.
    std::ifstream in(dir_ / "out" / "quotes.csv");
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) {
        rows.push_back(row);
    }
    // 3 x 2 x 4 x 1 designs; the first is a1-b1-c1-d1, the second a1-b1-c2-d1 (no price
    // for c2: only the walls, 49.95 + 9.99 tax = 59.94).
    ASSERT_EQ(rows.size(), 24u);
    // There is no heading row: the first line is already a design, with its total both as a
    // decimal and in minor units.
    EXPECT_EQ(rows[0], "a1-b1-c1-d1,EUR,826.02,82602,0");
    EXPECT_EQ(rows[1], "a1-b1-c2-d1,EUR,59.94,5994,0");
    // A folder of its own, so the quotes file of the run above cannot be mistaken for one written
    // without --quotes.
    r = Run({"room.zrl", "--all", "-o", "plain", "--format", "bmp", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "plain" / "quotes.csv"));
}

TEST_F(QuoteCommandTest, TheSharesQuotesJoinAsTheWholeRunsWould) {
    // The unsplit run is the reference that the joined shares must match.
    ASSERT_EQ(Run({"room.zrl", "--all", "-o", "whole", "--format", "bmp", "--quotes", "-q"}).status,
              0);
    // One share by the render command, the other by the form without a command.
    ProgramResult r = Run({"render", "room.zrl", "--all", "-o", "split", "--format", "bmp",
                           "--quotes", "-q", "--shard", "1/2"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Run({"room.zrl", "--all", "-o", "split", "--format", "bmp", "--quotes", "-q", "--shard",
             "2/2"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each share's file carries its number and the share count, so both can be written into one
    // folder without overwriting each other.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "split" / "quotes-2-of-2.csv"));
    r = Run({"join", "-o", "joined", "split"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto slurp = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Bytes are compared, so the join must put the rows in the whole run's order, not merely keep
    // them all.
    EXPECT_EQ(slurp(dir_ / "joined" / "quotes.csv"), slurp(dir_ / "whole" / "quotes.csv"));
    // A share without its quotes: the join says so and writes nothing.
    std::filesystem::remove(dir_ / "split" / "quotes-2-of-2.csv");
    // Joins into a new folder, since the earlier join has already filled the first one.
    r = Run({"--join", "-o", "joined-again", "split"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("only 1 of the 2 shares hold their quotes"), std::string::npos) << r.err;
    // The index is checked although only quotes are missing: the join must refuse as a whole, not
    // leave part of its output.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "joined-again" / "index.csv"));
}

}  // namespace
