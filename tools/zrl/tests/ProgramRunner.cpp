/*
 * Starts the built zrl program as a child process, waits for it and returns its exit status and
 * both outputs. The outputs pass through two files with fixed names in the given folder, which are
 * read back and removed after the run, so runs in one folder must follow one another.
 */
#include "ProgramRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace {

// A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

ProgramResult RunZrlProgram(const std::vector<std::string>& arguments, const std::string& folder,
                            const std::vector<std::string>& environment) {
    // Output goes to files, not pipes: nothing to drain while the program runs.
    const std::string outPath = folder + "/.zrl-stdout";
    const std::string errPath = folder + "/.zrl-stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Actions run in the order added, so the output files are opened before the folder changes,
    // and a relative folder still fits the paths read back below.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    std::vector<std::string> words = {ZRL_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into words, which must not change until the spawn.
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> settings = environment;
    std::vector<char*> envp;
    // Put before the inherited variables, because getenv returns the first match when a name
    // occurs twice.
    for (std::string& setting : settings) {
        envp.push_back(setting.data());
    }
    for (char** e = environ; *e != nullptr; ++e) {
        envp.push_back(*e);
    }
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, ZRL_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + std::string(ZRL_PROGRAM));
    }
    int wstatus = 0;
    // Repeated when a signal interrupts the wait.
    while (::waitpid(pid, &wstatus, 0) < 0) {
    }
    ProgramResult result;
    // A program ended by a signal, such as the SIGKILL of KillShim, gives -1.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
    return result;
}
