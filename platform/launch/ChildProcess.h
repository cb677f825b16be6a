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
class TChildProcess {
  public:
    // Each sink keeps at most this much of one child's output; the rest is read and dropped.
    static constexpr std::size_t kCaptureLimit = 16u << 20;

    // The read end of a pipe whose write end the child holds, and the sink it feeds.
    struct TCapture {
        int readFd = -1;
        TOutputSink* sink = nullptr;
        std::string text;
    };

    enum class TWaitResult { Ended, Running, Failed };

    TChildProcess(pid_t pid, std::vector<TCapture> captures);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // Blocks until the child has ended (block) or only looks (!block). Failed when the
    // child cannot be waited for, for example because someone else reaped it.
    TWaitResult Wait(bool block);
    bool Ended() const { return ended_; }
    // The child's exit code; 128 + the signal's number for a child ended by a signal.
    DWORD ExitCode() const { return exitCode_; }

  private:
    TWaitResult TryReap();
    TWaitResult WaitBlocking();
    bool HasOpenCaptures() const;
    void PollCaptures();
    void Drain(TCapture& capture);
    void Finish();

    pid_t pid_;
    int pidFd_ = -1;  // readable once the child has ended; -1 where the system has none
    std::vector<TCapture> captures_;
    bool ended_ = false;
    DWORD exitCode_ = 0;
};

}  // namespace win32
