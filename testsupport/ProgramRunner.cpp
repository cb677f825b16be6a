/*
 * Runs a program as a child process and collects its exit status and output. StartProgram spawns
 * it with its output going to two numbered files and returns at once, so several can run side by
 * side. WaitForProgram then reaps the process, reads the files and deletes them, so it is to be
 * called once for each program started.
 */
#include "testsupport/ProgramRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

RunningProgram StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& folder,
                            const std::vector<std::string>& environment) {
    // Output goes to files, not pipes: nothing to drain while the program runs.
    // Numbered, so that programs running at the same time in one folder keep theirs apart.
    static std::atomic<int> started{0};
    // The atomic increment gives each call its own number, even from several threads; the first is
    // 1.
    const std::string number = std::to_string(++started);
    RunningProgram running;
    running.outPath = folder + "/.program-" + number + "-stdout";
    running.errPath = folder + "/.program-" + number + "-stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, running.outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, running.errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Comes after the opens because file actions run in order: a relative folder in the output
    // paths is still resolved from the caller's directory.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    // posix_spawn wants mutable, null-terminated arrays of pointers. words owns the strings argv
    // points into, so it is filled completely before any pointer is taken; the program itself is
    // argv[0].
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> settings = environment;
    std::vector<char*> envp;
    for (std::string& setting : settings) {
        envp.push_back(setting.data());
    }
    // The inherited variables follow the given settings, so for a name in both, a lookup that
    // stops at the first match finds the given one.
    for (char** e = environ; *e != nullptr; ++e) {
        envp.push_back(*e);
    }
    envp.push_back(nullptr);

    // The program is taken as a path, with no search through PATH. Failure comes back as the
    // return value.
    const int spawned =
        ::posix_spawn(&running.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    return running;
}

ProgramResult WaitForProgram(const RunningProgram& running) {
    int wstatus = 0;
    while (::waitpid(running.pid, &wstatus, 0) < 0) {
    }
    ProgramResult result;
    // An exit with 3 gives 3; a program ended by a signal gives -1.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    // Read only after the wait, once the program itself can write no more, and before the files
    // are unlinked.
    result.out = Slurp(running.outPath);
    result.err = Slurp(running.errPath);
    ::unlink(running.outPath.c_str());
    ::unlink(running.errPath.c_str());
    return result;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, const std::vector<std::string>& environment) {
    return WaitForProgram(StartProgram(program, arguments, folder, environment));
}
