#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cli {

// An option a command accepts: "--dir DIR", "-o FILE", "--decode". The table of a command's
// options is the one source of its parsing, its usage line and --help (tools/cli/Help.h),
// its manual page (ManPage.h) and its shell completion (BashCompletion.h).
struct OptionSpec {
    std::string longName;  // without the leading "--"
    char shortName = 0;    // 0 when there is none
    bool takesValue = false;
    std::string valueName = "VALUE";  // what the value stands for in the help: "FILE"
    std::string help = {};            // one line, lower case, no full stop
};

// The options every command knows without naming them in its table: --help is parsed by
// ParseArguments itself; --version is in the tables of the programs that answer it.
extern const OptionSpec kHelpOption;
extern const OptionSpec kVersionOption;

// One word of a command line after parsing: a positional argument (option empty) or an
// option by its long name with its value.
struct Argument {
    std::string option;
    std::string value;
};

// The arguments of one command, in the order given, so that options such as --dir can
// take effect where they stand among the positional arguments.
class ParsedArguments {
  public:
    explicit ParsedArguments(std::vector<Argument> items) : items_(std::move(items)) {}

    const std::vector<Argument>& Items() const { return items_; }
    std::vector<std::string> Positionals() const;
    bool Has(const std::string& option) const;
    // The value of the option; EUsageError when it was given more than once.
    std::optional<std::string> Value(const std::string& option) const;

  private:
    std::vector<Argument> items_;
};

// Options may stand anywhere; "--" ends them and "-" alone is a positional argument.
// Long options take their value as "--name VALUE" or "--name=VALUE", short ones as "-o VALUE"
// or "-oVALUE". Every command also knows "--help" and "-h". EUsageError for an unknown
// option, a missing value, or a value given to a flag.
ParsedArguments ParseArguments(std::span<const std::string> words,
                               std::span<const OptionSpec> options);

}  // namespace cli
