#pragma once

#include <vector>

#include "tools/cli/Subcommand.h"

namespace zrl {

// zrl's commands in the order its help lists them: for each its name, operands, summary,
// details and option table (the one source of its parsing, --help, manual page section and
// completion) and the run that does it (Command.h).
std::vector<cli::Subcommand> CommandTable();

}  // namespace zrl
