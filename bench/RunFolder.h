#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A folder in the temporary folder for one run of a benchmark program, named NAME-PID so that
// runs side by side keep apart: made with the object, removed with all it holds when the
// object goes (at the program's end, for the static inputs of a benchmark).
class RunFolder {
  public:
    explicit RunFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The file or folder called name in it.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};
