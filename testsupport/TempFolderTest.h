#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The fixture of every test that needs files: a fresh, empty folder of the test's own under
// the system's temporary folder, named after the test and removed with all it holds when the
// test ends. The folder is made in the constructor and removed in the destructor, so a
// fixture built on this one may use it in its own SetUp and TearDown.
class TempFolderTest : public testing::Test {
  protected:
    TempFolderTest();
    ~TempFolderTest() override;

    // Makes the folder the process's current directory until the test ends, for code that
    // works with relative names.
    void EnterFolder();

    // The path of a file in the folder.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Writes a file in the folder, replacing one of that name; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // A file's bytes; empty when it cannot be read.
    static std::string Slurp(const std::filesystem::path& path);

    std::filesystem::path dir_;

  private:
    std::filesystem::path previousDir_;
};
