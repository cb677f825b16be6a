#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/cli/CommandDoc.h"

namespace decorscene {

// decorscene's scene-making helpers for scripts and tests, on the studio module:
//
//   decorscene mask PHOTO --box X0,Y0,X1,Y1 [--inside X,Y]... [--outside X,Y]... -o MASK.png
//   decorscene rectangle PHOTO --corners X,Y X,Y X,Y X,Y [--width MM | --height MM] [--json]
//
// Their docs, for decorscene's help, manual page and completion.
std::vector<CommandDoc> StudioCommandDocs();

// Whether name is one of these commands.
bool IsStudioCommand(const std::string& name);

// Runs the command named by words[0] on the rest; returns the exit status: 0 done, 1 no
// ratio can be given (the reason on standard error), 2 usage errors and failures.
int RunStudioCommand(std::span<const std::string> words);

}  // namespace decorscene
