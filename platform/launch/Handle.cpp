/*
 * Builds handles through named functions that set the kind and the one field belonging to it,
 * leaving the others at their defaults, which equality relies on.
 */
#include "platform/launch/Handle.h"

#include <utility>

namespace win32 {

HANDLE HANDLE::FromDescriptor(int fd) {
    HANDLE handle;
    handle.kind_ = HandleKind::Descriptor;
    handle.fd_ = fd;
    return handle;
}

HANDLE HANDLE::FromSink(OutputSink& sink) {
    HANDLE handle;
    handle.kind_ = HandleKind::Sink;
    handle.sink_ = &sink;
    return handle;
}

HANDLE HANDLE::ForProcess(std::shared_ptr<ChildProcess> child) {
    HANDLE handle;
    handle.kind_ = HandleKind::Process;
    handle.child_ = std::move(child);
    return handle;
}

HANDLE HANDLE::ForThread(std::shared_ptr<ChildProcess> child) {
    HANDLE handle = ForProcess(std::move(child));
    handle.kind_ = HandleKind::Thread;
    return handle;
}

// The kind counts as well, so the process and thread handles of one child are unequal.
bool HANDLE::operator==(const HANDLE& other) const {
    return kind_ == other.kind_ && fd_ == other.fd_ && sink_ == other.sink_ &&
           child_ == other.child_;
}

}  // namespace win32
