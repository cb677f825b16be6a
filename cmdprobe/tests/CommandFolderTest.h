#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ExceptionReport.h"
#include "testsupport/TempFolderTest.h"

namespace cmdprobe_test {

namespace fs = std::filesystem;

// The probe child's command, its path quoted.
inline std::string Probe() {
    return std::string("\"") + LAUNCH_PROBE_PATH + "\"";
}

// Each test runs in a folder of its own, made its current directory while it runs (the
// capture file lives there), and catches the error reports instead of showing them.
class CommandFolderTest : public TempFolderTest {
  protected:
    void SetUp() override {
        EnterFolder();
        TApplication::Instance()->SetTitle("cmdprobe");
        previous_ = SetExceptionReporter([this](const std::string& title, const std::string& text) {
            reports_.emplace_back(title, text);
        });
    }
    void TearDown() override { SetExceptionReporter(previous_); }

    // A file's bytes, or nullopt when there is no such file.
    static std::optional<std::string> Slurp(const fs::path& path) {
        if (!fs::is_regular_file(path)) {
            return std::nullopt;
        }
        return TempFolderTest::Slurp(path);
    }

    fs::path Path(const std::string& name) const { return dir_ / name; }
    std::optional<std::string> CaptureFile() const { return Slurp(Path("tt.")); }

    ExceptionReporter previous_;
    std::vector<std::pair<std::string, std::string>> reports_;
};

}  // namespace cmdprobe_test
