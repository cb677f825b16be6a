#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/launch/Handle.h"

namespace win32 {

// A child started by CreateProcessA, from its start until its last handle is closed.
// It waits for the child, collects what the child writes into pipes bound for output
// sinks (draining them while it waits, so a child that writes a lot never stalls), hands
// the collected text to the sinks once the child has ended, and reaps the child so that
// no zombie is left behind.
class ChildProcess {
  public:
    // Each sink keeps at most this much of one child's output; the rest is read and dropped.
    static constexpr std::size_t kCaptureLimit = 16u << 20;

    // The read end of a pipe whose write end the child holds, and the sink it feeds.
    struct Capture {
        int readFd = -1;
        OutputSink* sink = nullptr;
        std::string text;
    };

    enum class WaitResult { Ended, Running, Failed };

    ChildProcess(pid_t pid, std::vector<Capture> captures);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // Blocks until the child has ended (block) or only looks (!block). Failed when the
    // child cannot be waited for, for example because someone else reaped it.
    WaitResult Wait(bool block);
    bool Ended() const { return ended_; }
    // The child's exit code; 128 + the signal's number for a child ended by a signal.
    DWORD ExitCode() const { return exitCode_; }

  private:
    // waitpid with options (WNOHANG, or 0 to block), again after a signal; Running only
    // with WNOHANG. Records the exit code of a child that ended.
    WaitResult Reap(int options);
    bool HasOpenCaptures() const;
    void PollCaptures();
    void Drain(Capture& capture);
    void Finish();

    pid_t pid_;
    int pidFd_ = -1;  // readable once the child has ended; -1 where the system has none
    std::vector<Capture> captures_;
    bool ended_ = false;
    DWORD exitCode_ = 0;
};

}  // namespace win32
