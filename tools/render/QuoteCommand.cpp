#include "tools/render/QuoteCommand.h"

#include <iostream>
#include <optional>

#include "scene/DesignCode.h"
#include "scene/LibraryQuote.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/Help.h"
#include "tools/cli/ReportErrors.h"
#include "tools/render/QuoteJson.h"
#include "tools/render/SceneLibrary.h"

namespace {

constexpr const char* kQuoteExitStatus = "0 success; 2 usage errors and failures.\n";

std::vector<OptionSpec> Options() {
    return {
        {"design", 0, true, "CODE", "the design of this code (c14-t4-f04); required"},
        {"json", 0, false, "", "print the quote as JSON"},
    };
}

}  // namespace

CommandDoc QuoteDoc() {
    return {
        "decorrender quote",
        "LIB",
        "Prints what a design of a scene library costs.",
        "One line per surface given a finish: its product code, area, quantity in its\n"
        "unit (boxes, pieces, m² or litres, counted with the layout's waste), price and\n"
        "amount; then the total, with tax where the library sets it. Amounts are exact in\n"
        "the currency's minor units, each line rounded once. A finish without product data\n"
        "has no price, and neither has any finish of a library without it.\n"
        "\n"
        "--json prints {\"currency\", \"surfaces\": [{\"surface\", \"finish\", \"code\",\n"
        "\"area_m2\", \"waste\", \"pieces\", \"boxes\", \"quantity\", \"unit\", \"amount\",\n"
        "...}], \"total\", ...}, amounts as decimal strings (\"199.50\") beside their minor\n"
        "units (\"amount_minor\", \"total_minor\").\n",
        Options(),
    };
}

int RunQuoteCommand(std::span<const std::string> arguments) {
    return RunReportingErrors(
        "decorrender", "Run 'decorrender quote --help' for more.\n", [&]() -> int {
            const ParsedArguments parsed = ParseArguments(arguments, Options());
            if (parsed.Has("help")) {
                std::cout << HelpText(QuoteDoc(), kQuoteExitStatus);
                return kExitSuccess;
            }
            const std::vector<std::string> positionals = parsed.Positionals();
            if (positionals.size() != 1) {
                throw EUsageError(positionals.empty() ? "no library given"
                                                      : "more than one library given");
            }
            const std::optional<std::string> code = parsed.Value("design");
            if (!code) {
                throw EUsageError("no design given (--design CODE)");
            }
            const SceneLibrary library(positionals[0]);
            const Design design = library.ParseCode(*code);
            const quote::Quote quote =
                scene::DesignQuote(library.Description(), library.Products(), design);
            const std::string shown = scene::DesignCode(library.Description(), design);
            if (parsed.Has("json")) {
                std::cout << QuoteJson(quote, shown);
            } else {
                std::cout << "Design " << shown << "\n" << quote::QuoteText(quote);
            }
            return kExitSuccess;
        });
}
