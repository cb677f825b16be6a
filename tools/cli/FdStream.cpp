/*
 * Carries stream calls to a file descriptor through the system's read, write, lseek and ftruncate.
 * Reads and writes go through TransferAll, whose count so far moves the buffer pointer on for the
 * next call; failed seeks and resizes throw.
 */
#include "tools/cli/FdStream.h"

#include <unistd.h>

#include <cerrno>

#include "platform/core/Errors.h"
#include "platform/core/TransferAll.h"

namespace cli {

std::size_t FdStream::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<char*>(buffer);
    return TransferAll(count,
                       [&](std::size_t done) { return ::read(fd_, out + done, count - done); });
}

std::size_t FdStream::Write(const void* buffer, std::size_t count) {
    const auto* in = static_cast<const char*>(buffer);
    // Cleared so that a short write for which the system sets no error records 0, not a leftover
    // from an earlier call.
    errno = 0;
    const std::size_t done = TransferAll(
        count, [&](std::size_t moved) { return ::write(fd_, in + moved, count - moved); });
    // A later full write leaves the recorded error in place.
    if (done < count) {
        writeError_ = errno;
    }
    return done;
}

std::int64_t FdStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const int whence = origin == TSeekOrigin::Beginning ? SEEK_SET
                       : origin == TSeekOrigin::Current ? SEEK_CUR
                                                        : SEEK_END;
    const off_t at = ::lseek(fd_, offset, whence);
    if (at < 0) {
        throw EStreamError("Stream seek error");
    }
    return at;
}

void FdStream::SetSize(std::int64_t newSize) {
    if (::ftruncate(fd_, newSize) != 0) {
        throw EWriteError();
    }
}

}  // namespace cli
