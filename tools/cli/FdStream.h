#pragma once

#include "platform/core/Stream.h"

namespace cli {

// A stream over a file descriptor that is already open and that the stream does not own,
// for standard output and for files zrl creates itself. Writes are not buffered.
class FdStream : public TStream {
  public:
    explicit FdStream(int fd) : fd_(fd) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // The system's error of the last write that fell short (ENOSPC for a full disk, EFBIG
    // past a file-size limit), or 0: none fell short, or the system gave no reason.
    int WriteError() const { return writeError_; }
    // EStreamError "Stream seek error" where the descriptor cannot seek (a pipe).
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;

  private:
    int fd_;
    int writeError_ = 0;
};

}  // namespace cli
