#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/LibraryBytes.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/ScratchFolderTest.h"

// Runs the zrl program built beside the tests with arguments, in folder, with the settings
// of environment ("NAME=value") added to the test's own.
inline ProgramResult RunZrlProgram(const std::vector<std::string>& arguments,
                                   const std::string& folder,
                                   const std::vector<std::string>& environment = {}) {
    return RunProgram(ZRL_PROGRAM, arguments, folder, environment);
}

// Runs the zrl program in a fresh folder of its own, on files the test writes there byte
// by byte.
class ZrlProgramTest : public ScratchFolderTest {
  protected:
    ProgramResult Run(const std::vector<std::string>& arguments) const {
        return RunZrlProgram(arguments, dir_.string());
    }
};

// Prints what a run left, for failure messages.
inline std::string Describe(const ProgramResult& r) {
    return "status " + std::to_string(r.status) + ", stdout " + testing::PrintToString(r.out) +
           ", stderr " + testing::PrintToString(r.err);
}
