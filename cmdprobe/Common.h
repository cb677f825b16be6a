#pragma once

#include <string>

#include "ThisBuild.h"

// The unit that does the command runner's start-up work, in the builds that have it, and
// holds the launch routine of the build that does not use RunCommand. In the builds
// without start-up work it holds nothing.

#if CMDPROBE_STARTUP_WORK
// Writes the program's own date and time formats and its day and month names over the
// system's: date separator "-", short date "dd-MM-yyyy", time separator ":", long time
// "hh:mm:ss", the short day names and the long month names. Call it once the platform has
// read the system's settings and before the window is made; it works on the first call
// only.
void CommonStartup();
#endif

#if CMDPROBE_EXEC_AND_WAIT
// Starts program + " " + parameters in a session of its own, in directory (ours when it
// is empty), and waits for it. The child's exit code (259 when it cannot be read), or -1
// when it cannot be started, also when the command line is longer than 512 characters or
// the directory longer than 255. The show-window value has no effect here.
int ExecAndWait(const std::string& program, const std::string& parameters,
                const std::string& directory, int showWindow);
#endif
