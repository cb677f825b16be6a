#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "tools/cli/CommandDoc.h"

namespace cli {

// The usage line of a command, without "Usage: ": its name, its operands, then each option
// of its table in brackets with its value name ("zrl decode LIB NAME TYPE [-o FILE]"),
// wrapped before 80 columns with the continuation lines indented under the operands.
std::string UsageLine(const CommandDoc& command);

// One line for each option of the table and for --help, "  -o, --output FILE" and its help
// in a column; an option too long for the column has its help on the next line.
std::string OptionsHelp(std::span<const OptionSpec> options);

// What --help prints: "Usage: " and the usage line, the summary, the details, "Options:"
// and the options' lines, then "Exit status: " and exitStatus when it is not empty.
std::string HelpText(const CommandDoc& command, const std::string& exitStatus = {});

// What --version prints: "zrl (decorsuite) 1.0" and a line break.
std::string VersionText(const std::string& program);

// For a program that takes no other arguments of its own (decorview: the rest are the
// window system's): when words hold --help, -h or --version before any "--", prints the
// answer to out and returns exit status 0; otherwise nothing.
std::optional<int> AnswerHelpOrVersion(const CommandDoc& command,
                                       std::span<const std::string> words, std::ostream& out);

}  // namespace cli
