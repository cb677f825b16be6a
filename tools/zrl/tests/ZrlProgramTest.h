#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reslib/tests/LibraryBytes.h"
#include "testsupport/ProgramRunner.h"

// Runs the zrl program built beside the tests with arguments, in folder.
inline ProgramResult RunZrlProgram(const std::vector<std::string>& arguments,
                                   const std::string& folder) {
    return RunProgram(ZRL_PROGRAM, arguments, folder);
}

// Runs the zrl program in a fresh folder of its own, on files the test writes there byte
// by byte.
class ZrlProgramTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterized tests have a '/' in their names: one folder, not a folder in another.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() /
               ("zrl-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Writes a file in the test's folder; returns its name there.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
        return name;
    }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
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

    std::filesystem::path dir_;
};

// Prints what a run left, for failure messages.
inline std::string Describe(const ProgramResult& r) {
    return "status " + std::to_string(r.status) + ", stdout " + testing::PrintToString(r.out) +
           ", stderr " + testing::PrintToString(r.err);
}
