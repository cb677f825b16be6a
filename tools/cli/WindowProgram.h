#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/cli/CommandDoc.h"

namespace cli {

// What a program whose work is a window (decorview, decorstudio) says and does alike, in one
// place, so that each says only what is its own.

// The doc of such a program: program's details end with the paragraph saying that the other
// arguments are the window system's, and it exits 0 when its window is closed and 2 for a
// usage error.
ProgramDoc WindowProgramDoc(CommandDoc program, std::string purpose);

// Answers --help and --version as AnswerHelpOrVersion (tools/cli/Help.h) does, from argv
// (without argv[0]), before any window or display is needed.
std::optional<int> AnswerWindowHelpOrVersion(const CommandDoc& program, int argc, char** argv,
                                             std::ostream& out);

// Parses the arguments the window system left in argv (without argv[0]) by parse. A usage
// error (EUsageError) is told on err as "PROGRAM: MESSAGE" and the usage line, and gives
// nothing: the program then ends with kExitFailure before opening a window.
template <typename Parsed, typename Parse>
std::optional<Parsed> ParseWindowArguments(const CommandDoc& program, int argc, char** argv,
                                           Parse parse, std::ostream& err);

// Tells a usage error as ParseWindowArguments does.
void ReportWindowUsageError(const CommandDoc& program, const std::string& message,
                            std::ostream& err);

}  // namespace cli

#include "tools/cli/CliErrors.h"

template <typename Parsed, typename Parse>
std::optional<Parsed> cli::ParseWindowArguments(const CommandDoc& program, int argc, char** argv,
                                                Parse parse, std::ostream& err) {
    try {
        return parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const EUsageError& e) {
        ReportWindowUsageError(program, e.Message(), err);
        return std::nullopt;
    }
}
