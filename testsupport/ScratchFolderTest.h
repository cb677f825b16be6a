#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/TempFolderTest.h"

// A test's temporary folder whose files the test names relative to it: for programs run in
// the folder on files the test writes there byte by byte.
class ScratchFolderTest : public TempFolderTest {
  protected:
    // Writes a file in the test's folder; returns its name there.
    std::string Write(const std::string& name, const std::string& bytes) const {
        TempFolderTest::Write(name, bytes);
        return name;
    }
    std::string Slurp(const std::string& name) const { return TempFolderTest::Slurp(Path(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    // The names in the test's folder, or in a folder of it, sorted: to show what was left.
    std::vector<std::string> Files(const std::string& folder = ".") const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / folder)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};
