/*
 * Builds the usage line, option list and help text of a command from its CommandDoc, and answers
 * help and version requests for programs that do no parsing of their own. HelpText joins the
 * pieces that UsageLine and OptionsHelp lay out in columns. Widths are counted in bytes of the
 * strings.
 */
#include "tools/cli/Help.h"

#include <algorithm>
#include <ostream>

#include "tools/cli/ExitStatus.h"
#include "tools/cli/Version.h"

namespace cli {

namespace {

constexpr std::size_t kWidth = 80;
constexpr std::size_t kHelpColumn = 24;  // where the options' help starts at the latest

std::string Spelled(const OptionSpec& option) {
    std::string text = option.shortName != 0 ? std::string("-") + option.shortName + ", " : "";
    text += "--" + option.longName;
    if (option.takesValue) {
        text += " " + option.valueName;
    }
    return text;
}

// An option as the usage line shows it: the short name when there is one.
std::string InUsage(const OptionSpec& option) {
    std::string text =
        option.shortName != 0 ? std::string("-") + option.shortName : "--" + option.longName;
    if (option.takesValue) {
        text += " " + option.valueName;
    }
    return "[" + text + "]";
}

}  // namespace

std::string UsageLine(const CommandDoc& command) {
    std::vector<std::string> words;
    if (!command.operands.empty()) {
        words.push_back(command.operands);
    }
    for (const OptionSpec& option : command.options) {
        words.push_back(InUsage(option));
    }
    // The prefix "Usage: " is counted here though the caller prints it. For "zrl decode" the
    // indent is 7 + 10 + 1 = 18, and the column starts at 17, just after the name.
    const std::size_t indent = std::string("Usage: ").size() + command.name.size() + 1;
    std::string text = command.name;
    std::size_t column = indent - 1;
    for (const std::string& word : words) {
        // A line may fill all 80 columns. The second test keeps the first word beside the name
        // even when it is too long, as wrapping it would gain no room.
        if (column + 1 + word.size() > kWidth && column > indent) {
            text += "\n" + std::string(indent, ' ') + word;
            column = indent + word.size();
        } else {
            text += " " + word;
            column += 1 + word.size();
        }
    }
    return text;
}

std::string OptionsHelp(std::span<const OptionSpec> options) {
    std::vector<OptionSpec> all(options.begin(), options.end());
    all.push_back(kHelpOption);
    std::size_t column = 0;
    for (const OptionSpec& option : all) {
        // Two spaces of margin and three before the help: "-h, --help" alone gives 2 + 10 + 3 =
        // 15. The cap below keeps one long option from pushing all help texts right.
        column = std::max(column, 2 + Spelled(option).size() + 3);
    }
    column = std::min(column, kHelpColumn);
    std::string text;
    for (const OptionSpec& option : all) {
        const std::string spelled = "  " + Spelled(option);
        text += spelled;
        // At least two spaces must separate option and help, so at column 24 a spelling of up to
        // 20 characters still fits on the line.
        if (spelled.size() + 2 > column) {
            text += "\n" + std::string(column, ' ');
        } else {
            text += std::string(column - spelled.size(), ' ');
        }
        text += option.help + "\n";
    }
    return text;
}

std::string HelpText(const CommandDoc& command, const std::string& exitStatus) {
    std::string text = "Usage: " + UsageLine(command) + "\n" + command.summary + "\n";
    // The details must end with their own line break, or the empty line before "Options:" is lost.
    if (!command.details.empty()) {
        text += "\n" + command.details;
    }
    text += "\nOptions:\n" + OptionsHelp(command.options);
    if (!exitStatus.empty()) {
        text += "\nExit status: " + exitStatus;
    }
    return text;
}

std::string VersionText(const std::string& program) {
    return program + " (decorsuite) " + kDecorsuiteVersion + "\n";
}

std::optional<int> AnswerHelpOrVersion(const CommandDoc& command,
                                       std::span<const std::string> words, std::ostream& out) {
    // The first match wins. Words are compared whole and without the option table, so a "--help"
    // meant as another option's value is answered too.
    for (const std::string& word : words) {
        if (word == "--") {
            break;
        }
        if (word == "--help" || word == "-h") {
            out << HelpText(command);
            return kExitSuccess;
        }
        if (word == "--version") {
            out << VersionText(command.name);
            return kExitSuccess;
        }
    }
    return std::nullopt;
}

}  // namespace cli
