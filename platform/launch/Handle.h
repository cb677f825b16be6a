#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

// The handles of the process launch layer (ProcessLaunch.h), under the names and in the
// shape the launch routines of our programs were written against.
namespace win32 {

using DWORD = std::uint32_t;
using WORD = std::uint16_t;

// Somewhere a child's output is shown. It receives everything the child wrote to the
// standard handle it was given, in one piece, once the child has ended.
class OutputSink {
  public:
    virtual ~OutputSink() = default;
    virtual void Append(std::string_view text) = 0;
};

class ChildProcess;

// A handle names one of our descriptors, an output sink, or a child started by
// CreateProcessA (its process or its thread handle). Descriptor and sink handles own
// nothing: the descriptor or sink must outlive every use of the handle. Process and
// thread handles keep the child's record alive until CloseHandle (or the last copy) lets
// it go. A default handle names nothing.
class HANDLE {
  public:
    enum class HandleKind { None, Descriptor, Sink, Process, Thread };

    HANDLE() = default;
    static HANDLE FromDescriptor(int fd);
    static HANDLE FromSink(OutputSink& sink);
    static HANDLE ForProcess(std::shared_ptr<ChildProcess> child);
    static HANDLE ForThread(std::shared_ptr<ChildProcess> child);

    HandleKind Kind() const { return kind_; }
    int Descriptor() const { return fd_; }  // -1 unless a descriptor handle
    OutputSink* Sink() const { return sink_; }
    ChildProcess* Child() const { return child_.get(); }

    bool operator==(const HANDLE& other) const;

  private:
    HandleKind kind_ = HandleKind::None;
    int fd_ = -1;
    OutputSink* sink_ = nullptr;
    std::shared_ptr<ChildProcess> child_;
};

}  // namespace win32
