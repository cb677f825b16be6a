/*
 * Runs the quote command: its options and help text, and the printing itself. PrintQuote loads the
 * library, parses the design code, prices the design and prints the result as text or JSON, both
 * from the same quote.
 */
#include "tools/render/QuoteCommand.h"

#include <iostream>

#include "scene/DesignCode.h"
#include "scene/LibraryQuote.h"
#include "tools/cli/ExitStatus.h"
#include "tools/render/QuoteJson.h"
#include "tools/render/SceneLibrary.h"

namespace render {

std::vector<cli::OptionSpec> QuoteOptions() {
    return {
        {"design", 0, true, "CODE", "the design of this code (c14-t4-f04); required"},
        {"json", 0, false, "", "print the quote as JSON"},
    };
}

std::string QuoteDetails() {
    // Plain ASCII: the manual page is read as Latin-1.
    return "One line per surface given a finish: its product code, area, quantity in its\n"
           "unit (boxes, pieces, square metres or litres, counted with the layout's waste),\n"
           "price and amount; then the total, with tax where the library sets it. Amounts\n"
           "are exact in the currency's minor units, each line rounded once. A finish\n"
           "without product data has no price, and neither has any finish of a library\n"
           "without it.\n"
           "\n"
           "--json prints {\"currency\", \"surfaces\": [{\"surface\", \"finish\", \"code\",\n"
           "\"area_m2\", \"waste\", \"pieces\", \"boxes\", \"quantity\", \"unit\", \"amount\",\n"
           "...}], \"total\", ...}, amounts as decimal strings (\"199.50\") beside their minor\n"
           "units (\"amount_minor\", \"total_minor\").\n";
}

// request.design is read without a check, so the caller must have made sure that it is set.
// Failures leave as exceptions; a quote with unpriced surfaces still returns success.
int PrintQuote(const RenderRequest& request) {
    const SceneLibrary library(request.library);
    const Design design = library.ParseCode(*request.design);
    const quote::Quote quote =
        scene::DesignQuote(library.Description(), library.Products(), design);
    // The code is built again from the parsed design, so the output shows the library's own form
    // of it and not the text typed.
    const std::string shown = scene::DesignCode(library.Description(), design);
    if (request.json) {
        std::cout << QuoteJson(quote, shown);
    } else {
        std::cout << "Design " << shown << "\n" << quote::QuoteText(quote);
    }
    return cli::kExitSuccess;
}

}  // namespace render
