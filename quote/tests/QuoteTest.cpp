/*
 * Checks how priced lines become a quote: PriceLine turns an area, a lay and a product into a line
 * with an amount, MakeQuote adds the lines up and puts tax on the subtotal, and QuoteText prints
 * the result. Amounts are whole minor units of the currency, so the expected values are exact
 * integers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quote/Money.h"
#include "quote/Quote.h"
#include "quote/QuoteErrors.h"

namespace quote {
namespace {

// The price is parsed to the given number of decimals, which must be the minor digits of the
// quote's currency: "19.99" with 2 gives 1999, "1234.5" with 0 gives 1235.
Product PerSquareMetre(const char* price, int digits) {
    Product product;
    product.code = "TL-3030";
    product.priceMinor = ParseDecimal(price, digits);
    product.unit = Unit::SquareMetre;
    return product;
}

// A straight lay takes 10 % waste when the product names none: 10.004 m² x 1.1 = 11.0044, rounded
// up to 11.01 m².
const Lay kTile{300, 300, 0, Layout::Straight, 0};

TEST(QuoteTest, RoundsEachLineOnceAndAddsTaxOnTheSubtotal) {
    // 11.01 m² x 19.99 = 220.0899, so 220.09; two such lines are 440.18, and 20 % of that
    // is 88.036, so 88.04: 528.22 in all. Rounded per m² or per line after tax it would not
    // be.
    std::vector<QuoteLine> lines;
    lines.push_back(PriceLine("Floor", "Grey", 10.004, 0, kTile, PerSquareMetre("19.99", 2)));
    lines.push_back(PriceLine("Hall", "Grey", 10.004, 0, kTile, PerSquareMetre("19.99", 2)));
    // Six decimals make the rate millionths: 0.2 becomes 200000. The lines are moved away here, so
    // the checks read them from the quote.
    const Quote quote = MakeQuote("EUR", ParseDecimal("0.2", 6), std::move(lines));
    EXPECT_EQ(quote.lines[0].amountMinor, 22009);
    EXPECT_EQ(quote.subtotalMinor, 44018);
    EXPECT_EQ(quote.taxMinor, 8804);
    EXPECT_EQ(quote.totalMinor, 52822);
    EXPECT_TRUE(quote.Complete());
}

TEST(QuoteTest, PricesInTheCurrencysOwnMinorUnits) {
    Product paint;
    paint.unit = Unit::Litre;
    paint.coverageM2PerLitre = 12;
    paint.coats = 2;
    paint.tinLitres = 2.5;
    // 4.1235 KWD is 4.124 (4124 fils); 7.5 L of it is 30.930 KWD.
    paint.priceMinor = ParseDecimal("4.1235", MinorDigits("KWD"));
    // 31 m² x 2 coats / 12 = 5.17 L, which takes 3 tins of 2.5 L; the 7.5 L sold are charged, not
    // the 5.17 L needed.
    const Quote kwd =
        MakeQuote("KWD", std::nullopt, {PriceLine("Walls", "White", 31, 0, Lay{}, paint)});
    EXPECT_EQ(kwd.totalMinor, 30930);
    EXPECT_EQ(FormatDecimal(kwd.totalMinor, kwd.minorDigits), "30.930");

    // 1234.5 JPY is 1235 yen, 11.01 m² of it 13597.35, so 13597.
    const Quote jpy =
        MakeQuote("JPY", std::nullopt,
                  {PriceLine("Floor", "Grey", 10.004, 0, kTile, PerSquareMetre("1234.5", 0))});
    EXPECT_EQ(jpy.totalMinor, 13597);
    EXPECT_EQ(FormatDecimal(jpy.totalMinor, jpy.minorDigits), "13597");
}

TEST(QuoteTest, ALineWithoutAPriceIsShownAndNotCounted) {
    Product boxWithoutSize;
    boxWithoutSize.unit = Unit::Box;
    boxWithoutSize.priceMinor = 5000;
    std::vector<QuoteLine> lines;
    lines.push_back(PriceLine("Floor", "Grey", 10.004, 0, kTile, PerSquareMetre("19.99", 2)));
    lines.push_back(PriceLine("Walls", "White", 30, 0, Lay{}, std::nullopt));
    lines.push_back(PriceLine("Door", "Oak", 2, 0, Lay{}, boxWithoutSize));
    const Quote quote = MakeQuote("EUR", std::nullopt, std::move(lines));
    // No product at all leaves the line unpriced with no problem text, while a product that cannot
    // be counted, here a box of unknown size, says why. Either one makes the quote incomplete.
    EXPECT_FALSE(quote.lines[1].Priced());
    EXPECT_TRUE(quote.lines[1].problem.empty());
    EXPECT_FALSE(quote.lines[2].Priced());
    EXPECT_NE(quote.lines[2].problem.find("box"), std::string::npos);
    EXPECT_EQ(quote.totalMinor, 22009);
    EXPECT_FALSE(quote.Complete());
    EXPECT_NE(QuoteText(quote).find("Walls: White, 30.00 m²: no price\n"), std::string::npos);
}

TEST(QuoteTest, TextShowsEachLineTheTaxAndTheTotal) {
    const Quote quote =
        MakeQuote("EUR", ParseDecimal("0.2", 6),
                  {PriceLine("Floor", "Grey", 10.004, 0.125, kTile, PerSquareMetre("19.99", 2))});
    // The area is printed rounded, but the quantity comes from the unrounded 10.004 m². Tax is 20
    // % of 220.09 = 44.018, so 44.02.
    EXPECT_EQ(QuoteText(quote),
              "Floor: Grey (TL-3030), 10.00 m² (12.5 % of it past the horizon left out): "
              "11.01 m² x 19.99 = 220.09 EUR\n"
              "Subtotal: 220.09 EUR\n"
              "Tax 20 %: 44.02 EUR\n"
              "Total: 264.11 EUR\n");
}

TEST(QuoteTest, RefusesAnUnknownCurrency) {
    // With no lines and no tax, the currency is all there is to refuse.
    EXPECT_THROW(MakeQuote("XXY", std::nullopt, {}), EQuoteError);
}

}  // namespace
}  // namespace quote
