#pragma once

#include <string>

#include "cmdprobe/HandleSetup.h"

// The launch routine of the one build that does not use RunCommand (unit Common).
using ExecAndWaitRoutine = int (*)(const std::string& program, const std::string& parameters,
                                   const std::string& directory, int showWindow);

// What one build of the command runner is made of, as its window sees it.
struct BuildOptions {
    std::string Row;          // "01" .. "20", "14a" ...
    std::string CommandLine;  // with ExecAndWait: its parameters text
    HandleSetupKind HandleSetup = HandleSetupKind::NoRedirect;
    bool WithMemo = false;
    ExecAndWaitRoutine ExecAndWait = nullptr;  // set in the build that launches through it
};
