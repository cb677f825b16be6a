#pragma once

namespace cli {

// What the command-line tools tell their caller.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitProblems = 1,  // zrl: problems found (check; list of a damaged library), or nothing
                        // found; decorrender verify: a listed picture missing or changed
    kExitFailure = 2,   // usage errors and failures
};

}  // namespace cli
