#pragma once

#include <string>
#include <vector>

#include "tools/cli/Arguments.h"

namespace zrl {

// What each of zrl's commands does, given its arguments as its option table parsed them
// (CommandTable.cpp: its name, operands, texts and options). Each returns the exit status
// and throws EUsageError, ENothingFound or the library's errors.
int RunList(const cli::ParsedArguments& arguments);
int RunExtract(const cli::ParsedArguments& arguments);
int RunCreate(const cli::ParsedArguments& arguments);
int RunRemove(const cli::ParsedArguments& arguments);
int RunCheck(const cli::ParsedArguments& arguments);
int RunCompact(const cli::ParsedArguments& arguments);
int RunDecode(const cli::ParsedArguments& arguments);
int RunSalvage(const cli::ParsedArguments& arguments);

// EUsageError unless exactly count positional arguments were given.
std::vector<std::string> ExpectPositionals(const cli::ParsedArguments& arguments,
                                           std::size_t count);

}  // namespace zrl
