#pragma once

#include <string>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/Subcommand.h"

namespace zrl {

// zrl's subcommands. Each run returns the exit status and throws EUsageError, ENothingFound
// or the library's errors.
Subcommand ListCommand();
Subcommand ExtractCommand();
Subcommand CreateCommand();
Subcommand RemoveCommand();
Subcommand CheckCommand();
Subcommand CompactCommand();
Subcommand DecodeCommand();
Subcommand SalvageCommand();

// EUsageError unless exactly count positional arguments were given.
std::vector<std::string> ExpectPositionals(const ParsedArguments& arguments, std::size_t count);

}  // namespace zrl
