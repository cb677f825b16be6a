#pragma once

#include <string>
#include <vector>

#include "decorview/decorviewU.h"

// decorview's command line, by the option table of DecorViewDoc.h, after the window system
// took its own arguments: "decorview [--design CODE] [LIBRARY]". LIBRARY is the scene
// library to open (TolvarKitchen.zrl in the current folder when none is given), CODE a
// design of it to show ("c14-t4-f04"). EUsageError (tools/cli) for an unknown option, an
// option without its value, or more than one library. (--help and --version are answered
// before, by AnswerHelpOrVersion.)
DecorViewStart ParseDecorViewArguments(const std::vector<std::string>& words);
