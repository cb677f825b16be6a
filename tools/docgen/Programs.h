#pragma once

#include <vector>

#include "tools/cli/CommandDoc.h"

// Every program the package installs on PATH, as its manual page and completion describe
// it. A new program adds its ProgramDoc here; its options come from its own table.
std::vector<cli::ProgramDoc> InstalledPrograms();
