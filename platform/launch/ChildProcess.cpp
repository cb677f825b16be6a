#include "platform/launch/ChildProcess.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace win32 {

namespace {

// Without a process descriptor to poll, the wait looks at the child this often.
constexpr int kFallbackTickMs = 50;
constexpr std::size_t kReadChunk = 64 * 1024;

// A descriptor that becomes readable when the child ends; -1 on kernels without one.
// Called through syscall(): the C library's own wrapper is not declared for C++ everywhere.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

DWORD ExitCodeOf(int status) {
    if (WIFSIGNALED(status)) {
        return 128 + static_cast<DWORD>(WTERMSIG(status));
    }
    return static_cast<DWORD>(WEXITSTATUS(status));
}

}  // namespace

ChildProcess::ChildProcess(pid_t pid, std::vector<Capture> captures)
    : pid_(pid), pidFd_(OpenPidFd(pid)), captures_(std::move(captures)) {}

ChildProcess::~ChildProcess() {
    if (!ended_) {
        // Reaped if it has ended, so no zombie stays; a child still running is left to
        // run, and nobody is told what it wrote: its sinks may be gone by now.
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) < 0 && errno == EINTR) {
        }
    }
    for (auto& capture : captures_) {
        if (capture.readFd >= 0) {
            ::close(capture.readFd);
        }
    }
    if (pidFd_ >= 0) {
        ::close(pidFd_);
    }
}

ChildProcess::WaitResult ChildProcess::Wait(bool block) {
    if (ended_) {
        return WaitResult::Ended;
    }
    if (!block) {
        for (auto& capture : captures_) {
            Drain(capture);
        }
        return Reap(WNOHANG);
    }
    while (HasOpenCaptures()) {
        PollCaptures();
        const WaitResult result = Reap(WNOHANG);
        if (result != WaitResult::Running) {
            return result;
        }
    }
    return Reap(0);
}

ChildProcess::WaitResult ChildProcess::Reap(int options) {
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid_, &status, options);
    } while (done < 0 && errno == EINTR);
    if (done == 0) {
        return WaitResult::Running;  // only with WNOHANG
    }
    if (done < 0) {
        return WaitResult::Failed;
    }
    exitCode_ = ExitCodeOf(status);
    ended_ = true;
    Finish();
    return WaitResult::Ended;
}

bool ChildProcess::HasOpenCaptures() const {
    return std::any_of(captures_.begin(), captures_.end(),
                       [](const Capture& c) { return c.readFd >= 0; });
}

// Sleeps until a capture has something to read or the child has ended.
void ChildProcess::PollCaptures() {
    std::vector<pollfd> fds;
    for (const auto& capture : captures_) {
        if (capture.readFd >= 0) {
            fds.push_back({capture.readFd, POLLIN, 0});
        }
    }
    if (pidFd_ >= 0) {
        fds.push_back({pidFd_, POLLIN, 0});
    }
    if (::poll(fds.data(), fds.size(), pidFd_ >= 0 ? -1 : kFallbackTickMs) <= 0) {
        return;  // a signal or a tick: the caller looks at the child and comes back
    }
    for (auto& capture : captures_) {
        Drain(capture);
    }
}

// Reads what is there without blocking; the end of the pipe closes the capture.
void ChildProcess::Drain(Capture& capture) {
    char chunk[kReadChunk];
    while (capture.readFd >= 0) {
        const ssize_t n = ::read(capture.readFd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return;  // nothing more for now
        }
        if (n == 0) {
            ::close(capture.readFd);
            capture.readFd = -1;
            return;
        }
        const std::size_t room = kCaptureLimit - std::min(kCaptureLimit, capture.text.size());
        capture.text.append(chunk, std::min(room, static_cast<std::size_t>(n)));
    }
}

// The child has ended: what it left in the pipes is taken, and a pipe still held open by
// a grandchild is not waited for.
void ChildProcess::Finish() {
    for (auto& capture : captures_) {
        Drain(capture);
        if (capture.readFd >= 0) {
            ::close(capture.readFd);
            capture.readFd = -1;
        }
    }
    for (auto& capture : captures_) {
        if (capture.sink != nullptr && !capture.text.empty()) {
            capture.sink->Append(capture.text);
        }
        capture.text.clear();
    }
}

}  // namespace win32
