#pragma once

#include "tools/cli/CommandDoc.h"

#include <span>
#include <string>

namespace decorscene {

// The decorscene command: `decorscene build SCENE.toml -o LIBRARY.zrl`. Returns the exit
// status (tools/cli/ExitStatus.h); errors are told on standard error, the help on standard
// output.
int RunDecorScene(std::span<const std::string> arguments);

// The help text, made from the option table.
std::string DecorSceneHelp();
// What the program says about itself, for --help, its manual page and its completion.
cli::CommandDoc DecorSceneDoc();
cli::ProgramDoc DecorSceneProgramDoc();

}  // namespace decorscene
