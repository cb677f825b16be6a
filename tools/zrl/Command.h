#pragma once

#include <string>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CommandDoc.h"

namespace zrl {

// One subcommand of zrl: how it is called, what it says about itself, and what it does.
struct ZrlCommand {
    std::string name;
    std::string synopsis;  // the operands beside the options: "LIB NAME TYPE"
    std::string summary;   // one line for the overview
    std::string details;   // the rest of "zrl NAME --help"
    std::vector<OptionSpec> options;
    // Returns the exit status; throws EUsageError, ENothingFound or the library's errors.
    int (*run)(const ParsedArguments& arguments);
};

ZrlCommand ListCommand();
ZrlCommand ExtractCommand();
ZrlCommand CreateCommand();
ZrlCommand RemoveCommand();
ZrlCommand CheckCommand();
ZrlCommand CompactCommand();
ZrlCommand DecodeCommand();
ZrlCommand SalvageCommand();

// The command as its help, manual page and completion see it: named "zrl NAME".
CommandDoc DocOf(const ZrlCommand& command);

// EUsageError unless exactly count positional arguments were given.
std::vector<std::string> ExpectPositionals(const ParsedArguments& arguments, std::size_t count);

}  // namespace zrl
