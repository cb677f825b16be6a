#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

// What a run of a program left behind.
struct ProgramResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// A program started in a folder, standard input empty, standard output and standard error
// going to files in that folder.
struct RunningProgram {
    pid_t pid = -1;
    std::string outPath;
    std::string errPath;
};

// Starts program with arguments in folder, with the settings of environment ("NAME=value")
// ahead of the test's own; throws std::runtime_error when it cannot.
RunningProgram StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& folder,
                            const std::vector<std::string>& environment = {});
// Waits for it to end and collects what it wrote.
ProgramResult WaitForProgram(const RunningProgram& running);
// Both: runs the program to its end.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder,
                         const std::vector<std::string>& environment = {});
