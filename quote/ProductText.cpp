/*
 * Turns a library's tab-separated product lines into a LibraryProducts and writes one back as
 * text. Reading is a single pass: each line is split into a Line, which checks its own fields and
 * puts its number in the errors, and the keyword decides where the values go. A finish spans
 * several lines, so it is gathered in an OpenFinish and joins the result when the next finish line
 * or the end of the text closes it. The currency must come before the first finish, because it
 * decides how many decimals a price has. Writing keeps that order, so the parser can read the
 * result.
 */
#include "quote/ProductText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "quote/Money.h"
#include "quote/QuoteErrors.h"

namespace quote {
namespace {

// Highest surface number a line may carry. It also bounds how far an area line can grow the areas
// vector.
constexpr std::size_t kMaxSurfaces = 8;
constexpr double kMaxSquareMetres = 1.0e6;
constexpr double kMaxMillimetres = 1.0e6;
// Tax is held in millionths, so "0.2" becomes 200000 and a rate of 1 becomes 1000000.
constexpr int kTaxDigits = 6;
// The order must match enum Layout: reading casts the index found here to a Layout, and writing
// uses the Layout as an index into this array.
constexpr std::array<const char*, 4> kLayouts{"straight", "half", "third", "herringbone"};

// Splits at every tab and keeps empty fields, so "code" followed by a tab gives {"code", ""}. The
// result holds at least one field even for an empty line, which is what lets Keyword() read
// fields_[0] unchecked.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // For the last field tab is npos, and substr cuts the oversized count at the end of the
        // line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// One line's fields, its errors naming the line.
class Line {
  public:
    Line(std::size_t number, std::vector<std::string> fields)
        : number_(number), fields_(std::move(fields)) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw EQuoteError("products text, line " + std::to_string(number_) + ": " + what);
    }

    const std::string& Keyword() const { return fields_[0]; }

    // Counts the values after the keyword: "finish", "1", "f1" is Expect(2). Text, Number, Decimal
    // and Surface index fields_ without a bounds check, so callers run this first; index 1 is the
    // first value.
    void Expect(std::size_t values) const {
        if (fields_.size() != values + 1) {
            Fail(Keyword() + " takes " + std::to_string(values) + " field" +
                 (values == 1 ? "" : "s") + ", not " + std::to_string(fields_.size() - 1));
        }
    }

    const std::string& Text(std::size_t i) const { return fields_[i]; }

    // Reads field i as a plain decimal between low and high, both included, or fails naming the
    // keyword, the text and the range.
    double Number(std::size_t i, double low, double high) const {
        const std::string& text = fields_[i];
        double value = 0;
        // from_chars: the same in every locale, and no "nan", "inf" or leading space.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                                  std::chars_format::fixed);
        // The end test refuses text that is only partly a number: "12mm" stops at "m", and "1e3"
        // stops at "e" because the fixed format takes no exponent. The finite test is needed
        // besides the range, since a NaN compares false with both bounds.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            !std::isfinite(value) || value < low || value > high) {
            Fail(Keyword() + ": \"" + text + "\" is not a number from " + Short(low) + " to " +
                 Short(high));
        }
        return value;
    }

    // Reads field i as whole units of 10^-digits, without passing through a double: "24.91" with 2
    // digits is 2491.
    std::int64_t Decimal(std::size_t i, int digits) const {
        try {
            const std::int64_t value = ParseDecimal(fields_[i], digits);
            if (value < 0) {
                Fail(Keyword() + " must not be negative");
            }
            return value;
        } catch (const EQuoteError& error) {
            // The Fail in the try block lands here too. Its message already names the line, so it
            // goes on unchanged; an error from ParseDecimal gets the line and keyword added below.
            if (error.Message().starts_with("products text")) {
                throw;
            }
            Fail(Keyword() + ": " + error.Message());
        }
    }

    // Turns the text's numbering from 1 into the index from 0 used in memory: "1" gives 0 and "8"
    // gives 7.
    std::size_t Surface(std::size_t i) const {
        return static_cast<std::size_t>(Number(i, 1, kMaxSurfaces)) - 1;
    }

  private:
    static std::string Short(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    std::size_t number_;
    std::vector<std::string> fields_;
};

// A finish being read: which of its keys have been given.
struct OpenFinish {
    FinishProduct finish;
    // Keywords seen since the finish line. It catches repeats and lets Close tell a price that was
    // never given from a price of 0.
    std::set<std::string> given;
    // Number of the finish line itself, kept because a missing price or unit is only noticed
    // further down the text.
    std::size_t line = 0;
};

// Moves the open finish, if there is one, to the end of products.finishes, so finishes keep the
// order of the text. Fails when a required line is absent.
void Close(std::optional<OpenFinish>& open, LibraryProducts& products) {
    if (!open) {
        return;
    }
    for (const char* key : {"price", "unit"}) {
        if (!open->given.count(key)) {
            // A throwaway Line built with the finish's own number, so the error points at where
            // the finish began and not at the line that closed it.
            Line(open->line, {"finish"}).Fail("the finish has no " + std::string(key) + " line");
        }
    }
    products.finishes.push_back(std::move(open->finish));
    // Moving the finish out leaves the optional engaged; the reset is what makes a second Close do
    // nothing.
    open.reset();
}

// Fills lay from the width, height, grout, layout and rotation fields. A width or height of 0 is
// accepted and means there are no pieces.
void ReadLay(const Line& line, Lay& lay) {
    line.Expect(5);
    lay.widthMm = line.Number(1, 0, kMaxMillimetres);
    lay.heightMm = line.Number(2, 0, kMaxMillimetres);
    lay.groutMm = line.Number(3, 0, kMaxMillimetres);
    bool known = false;
    for (std::size_t i = 0; i < kLayouts.size(); ++i) {
        if (line.Text(4) == kLayouts[i]) {
            lay.layout = static_cast<Layout>(i);
            known = true;
        }
    }
    if (!known) {
        line.Fail("unknown layout \"" + line.Text(4) + "\"");
    }
    const std::string& rotation = line.Text(5);
    if (rotation != "0" && rotation != "45" && rotation != "90") {
        line.Fail("rotation must be 0, 45 or 90, not \"" + rotation + "\"");
    }
    // stoi cannot throw here, as the text is one of the three strings just checked.
    lay.rotation = std::stoi(rotation);
}

// A line of the open finish.
void ReadFinishLine(const Line& line, OpenFinish& open, int minorDigits) {
    const std::string& key = line.Keyword();
    // Recorded before the keyword is looked at, so one test covers repeats of every kind; an
    // unknown keyword still fails at the end of the chain.
    if (!open.given.insert(key).second) {
        line.Fail(key + " given twice for one finish");
    }
    Product& product = open.finish.product;
    if (key == "lay") {
        ReadLay(line, open.finish.lay);
        return;
    }
    // Every keyword other than lay takes exactly one value.
    line.Expect(1);
    if (key == "code") {
        product.code = line.Text(1);
    } else if (key == "price") {
        product.priceMinor = line.Decimal(1, minorDigits);
    } else if (key == "unit") {
        const auto unit = UnitNamed(line.Text(1));
        if (!unit) {
            line.Fail("unknown unit \"" + line.Text(1) + "\"");
        }
        product.unit = *unit;
    } else if (key == "box") {
        product.boxM2 = line.Number(1, 0, kMaxSquareMetres);
    } else if (key == "coverage") {
        product.coverageM2PerLitre = line.Number(1, 0, kMaxSquareMetres);
    } else if (key == "coats") {
        product.coats = static_cast<int>(line.Number(1, 1, 20));
        // The cast above drops any fraction, so comparing with the number read again finds one:
        // "2.5" becomes 2, which differs from 2.5.
        if (product.coats != line.Number(1, 1, 20)) {
            line.Fail("coats must be a whole number");
        }
    } else if (key == "tin") {
        // The lower bound is above 0 because the take-off divides by the tin's litres.
        product.tinLitres = line.Number(1, 1e-6, 10000);
    } else if (key == "waste") {
        product.waste = line.Number(1, 0, 1);
    } else if (key == "link") {
        product.link = line.Text(1);
        if (!IsWebLink(product.link)) {
            line.Fail("the link is not an http or https address");
        }
    } else {
        line.Fail("unknown keyword \"" + key + "\"");
    }
}

// Writes up to six decimals and drops the zeros that end them: 23.456 goes from "23.456000" to
// "23.456", and 600 from "600.000000" to "600". The point stops the first loop, so zeros of the
// whole part stay.
std::string Number(double value) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    std::string shown(text, end);
    while (shown.back() == '0') {
        shown.pop_back();
    }
    if (shown.back() == '.') {
        shown.pop_back();
    }
    return shown;
}

}  // namespace

const FinishProduct* LibraryProducts::Find(std::size_t surface,
                                           const std::string& thumbnail) const {
    for (const auto& finish : finishes) {
        if (finish.surface == surface && finish.thumbnail == thumbnail) {
            return &finish;
        }
    }
    return nullptr;
}

const SurfaceMeasure* LibraryProducts::Area(std::size_t surface) const {
    // Null both for a surface past the end of areas and for a gap within it. The pointer leads
    // into areas, so it lasts only as long as that vector is left unchanged.
    return surface < areas.size() && areas[surface] ? &*areas[surface] : nullptr;
}

// Expects lines without their line ends: the header is compared whole, so a leftover carriage
// return would make it differ.
LibraryProducts ParseProductText(const std::vector<std::string>& lines) {
    LibraryProducts products;
    bool header = false;
    // -1 means no currency line yet; 0 cannot serve, as it is a real count for currencies such as
    // JPY.
    int minorDigits = -1;
    std::optional<OpenFinish> open;
    std::set<std::pair<std::size_t, std::string>> finishes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i];
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // Skipped lines still count, so the number in an error is the one an editor shows.
        const Line line(i + 1, Fields(text));
        if (!header) {
            if (text != kProductTextHeader) {
                line.Fail(std::string("the text does not begin \"") + kProductTextHeader + "\"");
            }
            header = true;
            continue;
        }
        const std::string& key = line.Keyword();
        if (key == "currency") {
            line.Expect(1);
            if (minorDigits >= 0) {
                line.Fail("currency given twice");
            }
            // MinorDigits knows nothing of lines, so its error is caught and thrown again with the
            // line's number.
            try {
                minorDigits = MinorDigits(line.Text(1));
            } catch (const EQuoteError& error) {
                line.Fail(error.Message());
            }
            products.currency = line.Text(1);
        } else if (key == "tax") {
            line.Expect(1);
            if (products.taxMillionths) {
                line.Fail("tax given twice");
            }
            products.taxMillionths = line.Decimal(1, kTaxDigits);
            if (*products.taxMillionths > PowerOfTen(kTaxDigits)) {
                line.Fail("tax must be a fraction from 0 to 1");
            }
        } else if (key == "area") {
            line.Expect(3);
            const std::size_t surface = line.Surface(1);
            if (products.areas.size() <= surface) {
                // Areas may come in any order; surfaces passed over stay empty. An area for
                // surface 3 alone gives a vector of three with the first two unset.
                products.areas.resize(surface + 1);
            }
            if (products.areas[surface]) {
                line.Fail("the area of surface " + line.Text(1) + " given twice");
            }
            products.areas[surface] =
                SurfaceMeasure{line.Number(2, 0, kMaxSquareMetres), line.Number(3, 0, 1)};
        } else if (key == "finish") {
            line.Expect(2);
            // Closing first reports the previous finish's missing price or unit ahead of any error
            // in this line's values.
            Close(open, products);
            if (minorDigits < 0) {
                line.Fail("a finish before the currency line");
            }
            OpenFinish next;
            next.finish.surface = line.Surface(1);
            next.finish.thumbnail = line.Text(2);
            next.line = i + 1;
            if (next.finish.thumbnail.empty()) {
                line.Fail("the finish has no thumbnail name");
            }
            // The same thumbnail name may appear on different surfaces; only the pair has to be
            // unique.
            if (!finishes.emplace(next.finish.surface, next.finish.thumbnail).second) {
                line.Fail("finish " + line.Text(2) + " of surface " + line.Text(1) +
                          " given twice");
            }
            open = std::move(next);
        } else if (open) {
            ReadFinishLine(line, *open, minorDigits);
        } else {
            line.Fail("unknown keyword \"" + key + "\" (or a product line before any finish)");
        }
    }
    if (!header) {
        throw EQuoteError(std::string("products text: no \"") + kProductTextHeader + "\" line");
    }
    // No further finish line follows the last finish, so it is closed here.
    Close(open, products);
    if (products.currency.empty()) {
        throw EQuoteError("products text: no currency line");
    }
    return products;
}

std::string ProductText(const LibraryProducts& products) {
    // Throws for an unknown or empty currency before anything is written.
    const int digits = MinorDigits(products.currency);
    std::string text;
    const auto line = [&](std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& field : fields) {
            // A tab inside a field would shift the fields after it, and a line break would split
            // the line in two, so neither could be read back.
            if (field.find_first_of("\t\r\n") != std::string::npos) {
                throw EQuoteError("products text: \"" + field + "\" holds a tab or a line break");
            }
            text += (first ? "" : "\t") + field;
            first = false;
        }
        text += "\r\n";
    };
    line({kProductTextHeader});
    line({"currency", products.currency});
    if (products.taxMillionths) {
        line({"tax", FormatDecimal(*products.taxMillionths, kTaxDigits)});
    }
    for (std::size_t s = 0; s < products.areas.size(); ++s) {
        if (products.areas[s]) {
            line({"area", std::to_string(s + 1), Number(products.areas[s]->m2),
                  Number(products.areas[s]->leftOut)});
        }
    }
    for (const FinishProduct& finish : products.finishes) {
        const Product& p = finish.product;
        line({"finish", std::to_string(finish.surface + 1), finish.thumbnail});
        if (finish.lay.HasPieces()) {
            line({"lay", Number(finish.lay.widthMm), Number(finish.lay.heightMm),
                  Number(finish.lay.groutMm), kLayouts[static_cast<std::size_t>(finish.lay.layout)],
                  std::to_string(finish.lay.rotation)});
        }
        if (!p.code.empty()) {
            line({"code", p.code});
        }
        line({"price", FormatDecimal(p.priceMinor, digits)});
        line({"unit", std::string(UnitName(p.unit))});
        if (p.boxM2 > 0) {
            line({"box", Number(p.boxM2)});
        }
        if (p.IsPaint()) {
            line({"coverage", Number(p.coverageM2PerLitre)});
            line({"coats", std::to_string(p.coats)});
            line({"tin", Number(p.tinLitres)});
        }
        if (p.waste) {
            line({"waste", Number(*p.waste)});
        }
        if (!p.link.empty()) {
            line({"link", p.link});
        }
    }
    return text;
}

}  // namespace quote
