#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ExceptionReport.h"

namespace cmdprobe_test {

namespace fs = std::filesystem;

// The probe child's command, its path quoted.
inline std::string Probe() {
    return std::string("\"") + LAUNCH_PROBE_PATH + "\"";
}

inline std::optional<std::string> Slurp(const fs::path& path) {
    if (!fs::is_regular_file(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test runs in a folder of its own, made its current directory while it runs (the
// capture file lives there), and catches the error reports instead of showing them.
class TFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cmdprobe-test-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        saved_ = fs::current_path();
        fs::current_path(dir_);
        previous_ = SetExceptionReporter([this](const std::string& title, const std::string& text) {
            reports_.emplace_back(title, text);
        });
    }
    void TearDown() override {
        SetExceptionReporter(previous_);
        fs::current_path(saved_);
        fs::remove_all(dir_);
    }

    fs::path Path(const std::string& name) const { return dir_ / name; }
    std::optional<std::string> CaptureFile() const { return Slurp(Path("tt.")); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    fs::path dir_;
    fs::path saved_;
    ExceptionReporter previous_;
    std::vector<std::pair<std::string, std::string>> reports_;
};

}  // namespace cmdprobe_test
