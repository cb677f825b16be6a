#pragma once

// What zrl tells its caller.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitProblems = 1,  // check found problems; extract, remove or decode found nothing
    kExitFailure = 2,   // usage errors and failures
};
