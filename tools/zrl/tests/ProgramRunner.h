#pragma once

#include <string>
#include <vector>

// What a run of the zrl program left behind.
struct ProgramResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the zrl program built beside the tests with arguments, in folder, standard input
// empty, with the settings of environment ("NAME=value") added to the test's own; collects
// standard output and standard error.
ProgramResult RunZrlProgram(const std::vector<std::string>& arguments, const std::string& folder,
                            const std::vector<std::string>& environment = {});
