/*
 * Picks the subcommand named by the first argument and runs it, or answers help, version and
 * unknown words itself. RunSubcommands looks at the built-in words first, then at the table, and
 * last at withoutCommand. A command that is found goes to RunSubcommand, which parses the
 * remaining words by the command's own options and calls its run inside RunReportingErrors. DocOf
 * gives the help and the usage hint their common text.
 */
#include "tools/cli/Subcommand.h"

#include <iostream>

#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/Help.h"
#include "tools/cli/ReportErrors.h"

namespace cli {

namespace {

// Gives a pointer into the caller's table, valid as long as that table is, or null when no name
// matches; of two equal names the first wins.
const Subcommand* FindSubcommand(std::span<const Subcommand> commands, std::string_view name) {
    for (const Subcommand& c : commands) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

int RunSubcommand(const std::string& program, const Subcommand& command,
                  std::span<const std::string> words) {
    const CommandDoc doc = DocOf(program, command);
    const std::string hint =
        "Usage: " + UsageLine(doc) + "\nRun '" + doc.name + " --help' for more.\n";
    return RunReportingErrors(program, hint, [&]() -> int {
        // Parsing happens inside the body so that its usage errors are reported with the hint too.
        const ParsedArguments arguments = [&] {
            try {
                return ParseArguments(words, command.options);
            } catch (const EUnknownOption& e) {
                if (command.unknownOptionHint.empty()) {
                    throw;
                }
                // Thrown as the same type, so the longer message is still handled as a usage
                // error.
                throw EUnknownOption(e.Message() + "; " + command.unknownOptionHint);
            }
        }();
        // Looked at only once parsing has succeeded: when ParseArguments throws, the error is
        // reported and no help is printed.
        if (arguments.Has("help")) {
            std::cout << HelpText(doc);
            return kExitSuccess;
        }
        return command.run(arguments);
    });
}

// A command's usage line without the program's name (width characters, its space
// included) for the overview, where it stands behind two spaces instead of "Usage: ": its
// continuation lines move left by as much, staying under the operands.
std::string WithoutProgramName(const std::string& usage, std::size_t width) {
    // For "tool run" the width is 5 and the shift 5 + 7 - 2 = 10 spaces: a continuation line
    // indented by 16, the length of "Usage: tool run ", keeps 6, the length of "  run ".
    const std::string shift(width + std::string_view("Usage: ").size() - 2, ' ');
    std::string out = usage.substr(width);
    for (std::size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', at + 1)) {
        // A line indented by less than the shift stays as it is, so no text is cut off.
        if (out.compare(at + 1, shift.size(), shift) == 0) {
            out.erase(at + 1, shift.size());
        }
    }
    return out;
}

}  // namespace

CommandDoc DocOf(const std::string& program, const Subcommand& command) {
    return {program + " " + command.name, command.synopsis, command.summary, command.details,
            command.options};
}

void PrintOverview(const ProgramDoc& program, std::ostream& out) {
    const CommandDoc& doc = program.program;
    out << "Usage: " << UsageLine(doc) << "\n" << doc.summary << "\n\nCommands:\n";
    for (const CommandDoc& c : program.commands) {
        out << "  " << WithoutProgramName(UsageLine(c), doc.name.size() + 1) << "\n      "
            << c.summary << "\n";
    }
    // Both texts are written as they stand, so each must bring its own final newline.
    out << "\n" << doc.details << "Exit status: " << program.exitStatus;
}

int RunSubcommands(
    const ProgramDoc& program, std::span<const Subcommand> commands,
    std::span<const std::string> arguments,
    const std::function<std::optional<int>(std::span<const std::string>)>& withoutCommand) {
    const std::string& name = program.program.name;
    if (arguments.empty()) {
        PrintOverview(program, std::cerr);
        return kExitFailure;
    }
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h" || first == "help") {
        // A word after help that names no command gives the overview, still with kExitSuccess.
        const Subcommand* command =
            arguments.size() > 1 ? FindSubcommand(commands, arguments[1]) : nullptr;
        if (command != nullptr) {
            std::cout << HelpText(DocOf(name, *command));
        } else {
            PrintOverview(program, std::cout);
        }
        return kExitSuccess;
    }
    if (first == "--version") {
        std::cout << VersionText(name);
        return kExitSuccess;
    }
    if (const Subcommand* command = FindSubcommand(commands, first)) {
        return RunSubcommand(name, *command, arguments.subspan(1));
    }
    if (withoutCommand) {
        // An empty optional means the words were not taken, and the unknown command is reported
        // below.
        if (const std::optional<int> status = withoutCommand(arguments)) {
            return *status;
        }
    }
    ReportFailure(name, "unknown command '" + first + "'");
    std::cerr << "Run '" << name << " --help' for the list of commands.\n";
    return kExitFailure;
}

}  // namespace cli
