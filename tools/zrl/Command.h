#pragma once

#include <string>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/Subcommand.h"

namespace zrl {

// zrl's subcommands. Each run returns the exit status and throws EUsageError, ENothingFound
// or the library's errors.
cli::Subcommand ListCommand();
cli::Subcommand ExtractCommand();
cli::Subcommand CreateCommand();
cli::Subcommand RemoveCommand();
cli::Subcommand CheckCommand();
cli::Subcommand CompactCommand();
cli::Subcommand DecodeCommand();
cli::Subcommand SalvageCommand();

// EUsageError unless exactly count positional arguments were given.
std::vector<std::string> ExpectPositionals(const cli::ParsedArguments& arguments,
                                           std::size_t count);

}  // namespace zrl
