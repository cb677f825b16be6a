#include "platform/launch/ProcessLaunch.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "platform/launch/ChildProcess.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/ProgramSearch.h"

namespace win32 {

namespace {

std::string CurrentDirectory() {
    std::string path(256, '\0');
    while (::getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE) {
            return ".";
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find('\0'));
    return path;
}

// A descriptor made for the launch, moved above 0, 1 and 2 when it landed there (a
// process started without them gets them from pipe or open): the child's descriptors are
// arranged onto 0, 1 and 2, which would overwrite it before it is copied where it belongs.
// -1 when it cannot be moved.
int AboveStandardDescriptors(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

// Everything posix_spawn needs besides the program and its arguments, with the
// descriptors made for the child; what is ours to keep (the captures' read ends) is
// handed over with TakeCaptures, the rest is closed when the plan goes.
class SpawnPlan {
  public:
    SpawnPlan() {
        ::posix_spawnattr_init(&attributes_);
        ::posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnPlan() {
        CloseChildEnds();
        for (const auto& capture : captures_) {
            ::close(capture.readFd);
        }
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnPlan(const SpawnPlan&) = delete;
    SpawnPlan& operator=(const SpawnPlan&) = delete;

    // errno is set when this fails.
    bool Prepare(const STARTUPINFOA* startupInfo, bool inheritHandles, DWORD creationFlags,
                 const char* currentDirectory);

    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

    void CloseChildEnds() {
        for (const int fd : childEnds_) {
            ::close(fd);
        }
        childEnds_.clear();
    }
    std::vector<ChildProcess::Capture> TakeCaptures() {
        std::vector<ChildProcess::Capture> taken = std::move(captures_);
        captures_.clear();
        captureWriteEnds_.clear();
        return taken;
    }

  private:
    bool PrepareSignals(DWORD creationFlags);
    bool PrepareStandardHandles(const STARTUPINFOA& startupInfo);
    int SourceFor(const HANDLE& handle, int target);
    int PipeTo(OutputSink& sink);
    int NullDevice();
    int Keep(int fd) {
        if (fd >= 0) {
            childEnds_.push_back(fd);
        }
        return fd;
    }

    posix_spawnattr_t attributes_{};
    posix_spawn_file_actions_t actions_{};
    std::vector<int> childEnds_;  // descriptors made for the child, closed here once it has them
    std::vector<ChildProcess::Capture> captures_;
    std::vector<int> captureWriteEnds_;  // parallel to captures_
};

bool SpawnPlan::Prepare(const STARTUPINFOA* startupInfo, bool inheritHandles, DWORD creationFlags,
                        const char* currentDirectory) {
    if (!PrepareSignals(creationFlags)) {
        return false;
    }
    if (startupInfo != nullptr && (startupInfo->dwFlags & STARTF_USESTDHANDLES) != 0 &&
        !PrepareStandardHandles(*startupInfo)) {
        return false;
    }
    int rc = 0;
    if (currentDirectory != nullptr) {
        rc = ::posix_spawn_file_actions_addchdir_np(&actions_, currentDirectory);
    }
    if (rc == 0 && !inheritHandles) {
        rc = ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    errno = rc;
    return rc == 0;
}

// The child starts with no signal blocked and every signal at its default, whatever Qt or
// a test did to ours.
bool SpawnPlan::PrepareSignals(DWORD creationFlags) {
    sigset_t none;
    sigset_t all;
    ::sigemptyset(&none);
    ::sigfillset(&all);
    ::sigdelset(&all, SIGKILL);
    ::sigdelset(&all, SIGSTOP);
    int flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if ((creationFlags & CREATE_NEW_CONSOLE) != 0) {
        flags |= POSIX_SPAWN_SETSID;
    }
    int rc = ::posix_spawnattr_setsigmask(&attributes_, &none);
    if (rc == 0) {
        rc = ::posix_spawnattr_setsigdefault(&attributes_, &all);
    }
    if (rc == 0) {
        rc = ::posix_spawnattr_setflags(&attributes_, static_cast<short>(flags));
    }
    errno = rc;
    return rc == 0;
}

// Every source is first copied or moved above the standard descriptors, so that handle
// fields naming each other's descriptors (say, output and error swapped) and the null
// device or pipes made on a free 0, 1 or 2 are not overwritten halfway.
bool SpawnPlan::PrepareStandardHandles(const STARTUPINFOA& startupInfo) {
    const HANDLE* fields[3] = {&startupInfo.hStdInput, &startupInfo.hStdOutput,
                               &startupInfo.hStdError};
    for (int target = 0; target < 3; ++target) {
        const int source = SourceFor(*fields[target], target);
        if (source < 0) {
            return false;
        }
        if (const int rc = ::posix_spawn_file_actions_adddup2(&actions_, source, target); rc != 0) {
            errno = rc;
            return false;
        }
    }
    return true;
}

int SpawnPlan::SourceFor(const HANDLE& handle, int target) {
    if (handle.Kind() == HANDLE::HandleKind::Descriptor) {
        const int copy = ::fcntl(handle.Descriptor(), F_DUPFD_CLOEXEC, 3);
        if (copy < 0) {
            return errno == EBADF ? NullDevice() : -1;  // ours is closed: the child's is empty
        }
        return Keep(copy);
    }
    if (handle.Kind() == HANDLE::HandleKind::Sink && target != 0) {
        return PipeTo(*handle.Sink());
    }
    return NullDevice();
}

// One pipe per sink, so output and error sent to the same sink arrive interleaved as the
// child wrote them. Only our end reads without blocking.
int SpawnPlan::PipeTo(OutputSink& sink) {
    for (std::size_t i = 0; i < captures_.size(); ++i) {
        if (captures_[i].sink == &sink) {
            return captureWriteEnds_[i];
        }
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
    }
    ends[0] = AboveStandardDescriptors(ends[0]);
    ends[1] = AboveStandardDescriptors(ends[1]);
    if (ends[0] < 0 || ends[1] < 0) {
        ::close(std::max(ends[0], ends[1]));
        return -1;
    }
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    captures_.push_back({ends[0], &sink, {}});
    captureWriteEnds_.push_back(Keep(ends[1]));
    return ends[1];
}

int SpawnPlan::NullDevice() {
    return Keep(AboveStandardDescriptors(::open("/dev/null", O_RDWR | O_CLOEXEC)));
}

}  // namespace

void GetStartupInfoA(STARTUPINFOA* startupInfo) {
    *startupInfo = STARTUPINFOA{};
    startupInfo->cb = sizeof(STARTUPINFOA);
    startupInfo->hStdInput = HANDLE::FromDescriptor(STDIN_FILENO);
    startupInfo->hStdOutput = HANDLE::FromDescriptor(STDOUT_FILENO);
    startupInfo->hStdError = HANDLE::FromDescriptor(STDERR_FILENO);
}

bool CreateProcessA(const char* applicationName, const char* commandLine, std::nullptr_t,
                    std::nullptr_t, bool inheritHandles, DWORD creationFlags, std::nullptr_t,
                    const char* currentDirectory, const STARTUPINFOA* startupInfo,
                    PROCESS_INFORMATION* processInformation) {
    *processInformation = PROCESS_INFORMATION{};
    std::vector<std::string> arguments =
        SplitCommandLine(commandLine != nullptr ? commandLine : "");
    if (applicationName != nullptr && arguments.empty()) {
        arguments.emplace_back(applicationName);
    }
    const std::string path =
        applicationName != nullptr
            ? std::string(applicationName)
            : FindProgram(arguments.empty() ? std::string() : arguments.front(),
                          ProgramSearchPath(), CurrentDirectory());
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    SpawnPlan plan;
    if (!plan.Prepare(startupInfo, inheritHandles, creationFlags, currentDirectory)) {
        return false;
    }
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // glibc reports a failed exec here and reaps the child that tried it.
    const int rc =
        ::posix_spawn(&pid, path.c_str(), plan.Actions(), plan.Attributes(), argv.data(), environ);
    plan.CloseChildEnds();
    if (rc != 0) {
        errno = rc;
        return false;
    }
    auto child = std::make_shared<ChildProcess>(pid, plan.TakeCaptures());
    processInformation->hProcess = HANDLE::ForProcess(child);
    processInformation->hThread = HANDLE::ForThread(std::move(child));
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    processInformation->dwThreadId = static_cast<DWORD>(pid);
    return true;
}

DWORD WaitForSingleObject(const HANDLE& handle, DWORD milliseconds) {
    ChildProcess* child = handle.Child();
    if (child == nullptr || (milliseconds != INFINITE && milliseconds != 0)) {
        return WAIT_FAILED;
    }
    switch (child->Wait(milliseconds == INFINITE)) {
        case ChildProcess::WaitResult::Ended:
            return WAIT_OBJECT_0;
        case ChildProcess::WaitResult::Running:
            return WAIT_TIMEOUT;
        case ChildProcess::WaitResult::Failed:
            break;
    }
    return WAIT_FAILED;
}

bool GetExitCodeProcess(const HANDLE& process, DWORD* exitCode) {
    if (process.Kind() != HANDLE::HandleKind::Process) {
        return false;
    }
    switch (process.Child()->Wait(false)) {
        case ChildProcess::WaitResult::Ended:
            *exitCode = process.Child()->ExitCode();
            return true;
        case ChildProcess::WaitResult::Running:
            *exitCode = STILL_ACTIVE;
            return true;
        case ChildProcess::WaitResult::Failed:
            break;
    }
    return false;
}

bool CloseHandle(HANDLE& handle) {
    if (handle.Kind() != HANDLE::HandleKind::Process &&
        handle.Kind() != HANDLE::HandleKind::Thread) {
        return false;
    }
    handle = HANDLE();
    return true;
}

}  // namespace win32
