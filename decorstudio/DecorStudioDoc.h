#pragma once

#include <string>
#include <vector>

#include "tools/cli/CommandDoc.h"

// decorstudio as its --help, --version and manual page describe it. Qt-free, so that the
// answers and the manual page need no window system.
cli::ProgramDoc DecorStudioDoc();

// decorstudio's command line after the window system took its own arguments:
// "decorstudio [PHOTO|SCENE.toml]", by the option table above. Empty: the window starts
// without a scene. EUsageError (tools/cli) for an unknown option or more than one file.
std::string ParseDecorStudioArguments(const std::vector<std::string>& words);
