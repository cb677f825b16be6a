#pragma once

#include <span>
#include <string>

#include "tools/cli/CommandDoc.h"

namespace zrl {

// Runs zrl with its arguments (without the program name): help and results go to standard
// output, messages as "zrl: MESSAGE" to standard error. Returns the exit status.
int RunZrl(std::span<const std::string> arguments);

// zrl and its commands as its help, manual page and completion describe them.
cli::ProgramDoc ZrlDoc();

}  // namespace zrl
