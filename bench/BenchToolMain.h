#pragma once

#include <exception>
#include <iostream>

// The command line of a benchmark tool that a script runs (bench/script_ratio.sh): between
// least and most words after the program's name, else the usage line on standard error and
// status 2; then run()'s status, or 2 with "NAME: what went wrong" should it throw (our
// Exception is a std::exception too).
template <typename Run>
int RunBenchTool(const char* name, const char* operands, int argc, int least, int most, Run run) {
    const int given = argc - 1;
    if (given < least || given > most) {
        std::cerr << "usage: " << name << " " << operands << "\n";
        return 2;
    }
    try {
        return run();
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 2;
    }
}
