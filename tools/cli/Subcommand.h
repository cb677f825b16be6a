#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CommandDoc.h"

namespace cli {

// One subcommand of a program ("zrl list", "decorrender render"): how it is called, what it
// says about itself, and what it does. Its option table is the one source of its parsing,
// its --help, its section of the program's manual page and its completion.
struct Subcommand {
    std::string name;
    std::string synopsis;  // the operands beside the options: "LIB NAME TYPE"
    std::string summary;   // one line for the overview
    std::string details;   // the rest of "PROGRAM NAME --help"
    std::vector<OptionSpec> options;
    // Returns the exit status; throws EUsageError or the errors RunReportingErrors reports.
    std::function<int(const ParsedArguments& arguments)> run;
    // Added to the message of an option the table does not have: what the user most likely
    // meant ("a surface's finish is chosen with --surface NAME=F"); empty for none.
    std::string unknownOptionHint = {};
};

// The command as its help, manual page and completion see it: named "PROGRAM NAME".
CommandDoc DocOf(const std::string& program, const Subcommand& command);

// What "PROGRAM --help" prints for a program of subcommands: its usage line and summary,
// each command's usage line (without the program's name) and summary, the program's
// details and its exit status.
void PrintOverview(const ProgramDoc& program, std::ostream& out);

// Runs a program of subcommands with its arguments (without the program name):
// - none: the overview on standard error, kExitFailure;
// - "--help", "-h" or "help": the overview, or with a command's name after it that
//   command's help, on standard output;
// - "--version": the version;
// - a command's name: that command with the rest, its options parsed by its table; --help
//   prints its help, errors are reported as "PROGRAM: MESSAGE" (tools/cli/ReportErrors.h);
// - anything else: withoutCommand(arguments), when given and it takes them (a program whose
//   older command lines name no command); otherwise "unknown command 'WORD'" and
//   kExitFailure.
// Returns the exit status.
int RunSubcommands(
    const ProgramDoc& program, std::span<const Subcommand> commands,
    std::span<const std::string> arguments,
    const std::function<std::optional<int>(std::span<const std::string>)>& withoutCommand = {});

}  // namespace cli
