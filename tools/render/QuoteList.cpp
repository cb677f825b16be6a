/*
 * Prices each design of a range in turn and gathers the rows in memory, so the file is written
 * once, after the last design is priced.
 */
#include "tools/render/QuoteList.h"

#include <filesystem>

#include "quote/Money.h"
#include "scene/LibraryQuote.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/render/OutputFile.h"
#include "tools/render/PictureFile.h"

namespace render {

void WriteQuoteList(const std::string& folder, const Share& share, const SceneLibrary& library,
                    const Combinations& combinations, const IndexRange& range) {
    std::string text;
    // The range is half open: end itself is not quoted, and an empty range writes an empty file.
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        const quote::Quote quote =
            scene::DesignQuote(library.Description(), library.Products(), combinations.DesignAt(i));
        text += CsvField(combinations.Code(i));
        if (quote.currency.empty()) {
            // Four commas keep the five fields of a priced row.
            text += ",,,,\n";
            continue;
        }
        text += "," + quote.currency + "," +
                quote::FormatDecimal(quote.totalMinor, quote.minorDigits) + "," +
                std::to_string(quote.totalMinor) + (quote.Complete() ? ",1\n" : ",0\n");
    }
    cli::WriteWholeFile((std::filesystem::path(folder) / QuotesFileName(share)).string(), text,
                        kOutputFile);
}

}  // namespace render
