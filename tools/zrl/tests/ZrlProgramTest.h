#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "testsupport/LibraryBytes.h"
#include "testsupport/TempFolderTest.h"

// Runs the zrl program in a fresh folder of its own, on files the test writes there byte
// by byte.
class ZrlProgramTest : public TempFolderTest {
  protected:
    // Writes a file in the test's folder; returns its name there.
    std::string Write(const std::string& name, const std::string& bytes) const {
        TempFolderTest::Write(name, bytes);
        return name;
    }
    std::string Slurp(const std::string& name) const { return TempFolderTest::Slurp(Path(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    // The names in the test's folder, to show that nothing was left behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ProgramResult Run(const std::vector<std::string>& arguments) const {
        return RunZrlProgram(arguments, dir_.string());
    }
};

// Prints what a run left, for failure messages.
inline std::string Describe(const ProgramResult& r) {
    return "status " + std::to_string(r.status) + ", stdout " + testing::PrintToString(r.out) +
           ", stderr " + testing::PrintToString(r.err);
}
