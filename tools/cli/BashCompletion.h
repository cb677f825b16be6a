#pragma once

#include <string>

#include "tools/cli/CommandDoc.h"

namespace cli {

// A bash completion script for the program, for bash-completion's completions folder: at
// the first word it offers the program's commands (when it has any) and options; after a
// command, that command's options; after an option that takes a value, and for operands,
// file names.
std::string BashCompletion(const ProgramDoc& program);

}  // namespace cli
