// A child for the launch tests. It does what its arguments say, in order:
//   --report FILE  what the reports below say goes to FILE (appended), not to stdout
//   --out TEXT     writes TEXT to standard output      --err TEXT  to standard error
//   --out-lines N  writes N lines of 79 'x' to standard output
//   --fds          reports its open descriptors: "fds: 0 1 2"
//   --ids          reports device:inode of descriptors 0, 1 and 2 ("-" when closed)
//   --cwd          reports its working directory
//   --sid          reports "sid: yes" when it leads a session of its own, else "sid: no"
//   --create FILE  holds FILE as our file streams do (--open FILE: an existing one, for
//                  writing); when refused, writes the error message to standard output
//                  and exits with 3
//   --wait-stdin   reads standard input to its end
//   --exit N       ends with exit code N
//   --signal N     raises signal N, leaving its mask and disposition as it found them
//   --args         reports argv[0] and every argument after --args, each as "[text]"
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/FileStream.h"
#include "testsupport/StandardIds.h"

namespace {

std::string g_reportFile;
std::vector<std::unique_ptr<TFileStream>> g_held;

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void Report(const std::string& line) {
    if (g_reportFile.empty()) {
        WriteAll(STDOUT_FILENO, line + "\n");
        return;
    }
    if (FILE* f = std::fopen(g_reportFile.c_str(), "a")) {
        std::fputs((line + "\n").c_str(), f);
        std::fclose(f);
    }
}

std::string OpenDescriptors() {
    std::string list = "fds:";
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) {
        return list + " ?";
    }
    std::vector<int> fds;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != ::dirfd(dir)) {
            fds.push_back(std::atoi(entry->d_name));
        }
    }
    ::closedir(dir);
    std::sort(fds.begin(), fds.end());
    for (const int fd : fds) {
        list += " " + std::to_string(fd);
    }
    return list;
}

void Hold(const std::string& file, TFileMode mode) {
    try {
        g_held.push_back(std::make_unique<TFileStream>(file, mode));
    } catch (const EStreamError& e) {
        WriteAll(STDOUT_FILENO, e.Message() + "\n");
        std::exit(3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--args") {
            Report("[" + std::string(argv[0]) + "]");
            for (int j = i + 1; j < argc; ++j) {
                Report("[" + std::string(argv[j]) + "]");
            }
            break;
        }
        if (option == "--fds") {
            Report(OpenDescriptors());
        } else if (option == "--ids") {
            Report(StandardIds());
        } else if (option == "--cwd") {
            char path[4096];
            Report(::getcwd(path, sizeof path) ? path : "?");
        } else if (option == "--sid") {
            Report(::getsid(0) == ::getpid() ? "sid: yes" : "sid: no");
        } else if (option == "--report") {
            g_reportFile = value;
            ++i;
        } else if (option == "--out" || option == "--err") {
            WriteAll(option == "--out" ? STDOUT_FILENO : STDERR_FILENO, value);
            ++i;
        } else if (option == "--out-lines") {
            const std::string line(79, 'x');
            for (long n = std::atol(value.c_str()); n > 0; --n) {
                WriteAll(STDOUT_FILENO, line + "\n");
            }
            ++i;
        } else if (option == "--create" || option == "--open") {
            Hold(value, option == "--create" ? TFileMode::Create : TFileMode::OpenWrite);
            ++i;
        } else if (option == "--exit") {
            return std::atoi(value.c_str());
        } else if (option == "--signal") {
            std::raise(std::atoi(value.c_str()));
            ++i;
        } else if (option == "--wait-stdin") {
            char buffer[256];
            while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            }
        } else {
            WriteAll(STDERR_FILENO, "launch_probe: unknown option " + option + "\n");
            return 2;
        }
    }
    return 0;
}
