/*
 * Copies the parsed library path and design code into a DecorViewStart, passing the code on
 * without checking it.
 */
#include "decorview/DecorViewArguments.h"

#include "decorview/DecorViewDoc.h"
#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"

DecorViewStart ParseDecorViewArguments(const std::vector<std::string>& words) {
    const cli::ParsedArguments parsed = cli::ParseArguments(words, DecorViewDoc().program.options);
    DecorViewStart start;
    const std::vector<std::string> libraries = parsed.Positionals();
    // Two paths end in "decorview opens one library, not 2"; with none, start.library stays as
    // DecorViewStart initialises it.
    if (libraries.size() > 1) {
        throw cli::EUsageError("decorview opens one library, not " +
                               std::to_string(libraries.size()));
    }
    if (!libraries.empty()) {
        start.library = libraries.front();
    }
    start.design = parsed.Value("design").value_or("");
    return start;
}
