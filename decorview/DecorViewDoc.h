#pragma once

#include "tools/cli/CommandDoc.h"

// decorview as its --help, --version and manual page describe it. Qt-free, so that the
// answers and the manual page need no window system.
cli::ProgramDoc DecorViewDoc();
