#include "platform/core/FileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Errors.h"
#include "platform/core/TransferAll.h"

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

int OpenFlags(TFileMode mode) {
    switch (mode) {
        case TFileMode::OpenRead:
            return O_RDONLY;
        case TFileMode::OpenWrite:
            return O_WRONLY;
        case TFileMode::OpenReadWrite:
            return O_RDWR;
        case TFileMode::Create:
            return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

[[noreturn]] void ThrowOpenError(const std::string& fileName, TFileMode mode) {
    if (mode == TFileMode::Create) {
        throw EFCreateError(fileName);
    }
    throw EFOpenError(fileName);
}

// Whether path still names the file open at fd: between the open and the lock, another
// program may have renamed a new file over the name (zrl compact does), and the lock would
// then hold a file that nobody reaches by that name any more.
bool NamesFile(const std::string& path, FinalLink link, const struct stat& open) {
    struct stat named {};
    const int r =
        link == FinalLink::Refuse ? ::lstat(path.c_str(), &named) : ::stat(path.c_str(), &named);
    return r == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// How often a name that was given to another file at the moment of opening is opened anew.
constexpr int kOpenAttempts = 10;

}  // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode, FinalLink link)
    : fileName_(fileName) {
    const int flags =
        OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK | (link == FinalLink::Refuse ? O_NOFOLLOW : 0);
    for (int attempt = 1;; ++attempt) {
        int fd;
        // Non-blocking so that a FIFO named by mistake is refused below instead of waiting
        // for a writer forever; on a regular file the flag changes nothing.
        do {
            fd = ::open(fileName.c_str(), flags, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            ThrowOpenError(fileName, mode);
        }
        struct stat st {};
        // A folder opens read-only on POSIX, but it is no file; the lock makes every other
        // opener of ours wait its turn, and we never wait: a held file is refused.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            ThrowOpenError(fileName, mode);
        }
        if (!NamesFile(fileName, link, st)) {
            ::close(fd);
            if (attempt == kOpenAttempts) {
                ThrowOpenError(fileName, mode);
            }
            continue;
        }
        // Empty only once the lock is ours, so a file another holder has is left alone.
        if (mode == TFileMode::Create && ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            ThrowOpenError(fileName, mode);
        }
        fd_ = fd;
        size_ = mode == TFileMode::Create ? 0 : st.st_size;
        break;
    }
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize);
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing drops the lock
    }
}

std::size_t TFileStream::ReadDirect(void* buffer, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    return TransferAll(count, [&](std::size_t done) {
        return ::pread(fd_, out + done, count - done, position_ + static_cast<off_t>(done));
    });
}

bool TFileStream::Refill() {
    bufferStart_ = position_;
    bufferLength_ = ReadDirect(buffer_.get(), kBufferSize);
    return bufferLength_ > 0;
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const bool inBuffer = position_ >= bufferStart_ &&
                              position_ < bufferStart_ + static_cast<std::int64_t>(bufferLength_);
        if (!inBuffer) {
            if (count - done >= kBufferSize) {
                const std::size_t n = ReadDirect(out + done, count - done);
                position_ += static_cast<std::int64_t>(n);
                return done + n;
            }
            if (!Refill()) {
                break;
            }
        }
        const auto offset = static_cast<std::size_t>(position_ - bufferStart_);
        const std::size_t n = std::min(count - done, bufferLength_ - offset);
        std::memcpy(out + done, buffer_.get() + offset, n);
        done += n;
        position_ += static_cast<std::int64_t>(n);
    }
    return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
    bufferLength_ = 0;  // what was read ahead may be stale now
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    const std::size_t done = TransferAll(count, [&](std::size_t moved) {
        return ::pwrite(fd_, in + moved, count - moved, position_ + static_cast<off_t>(moved));
    });
    position_ += static_cast<std::int64_t>(done);
    size_ = std::max(size_, position_);
    return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == TSeekOrigin::Current) {
        base = position_;
    } else if (origin == TSeekOrigin::End) {
        base = Size();
    }
    if (base + offset < 0) {
        throw EStreamError("Stream seek error");
    }
    position_ = base + offset;
    return position_;
}

std::int64_t TFileStream::Size() {
    return size_;
}

void TFileStream::SetSize(std::int64_t newSize) {
    bufferLength_ = 0;
    if (::ftruncate(fd_, std::max<std::int64_t>(0, newSize)) != 0) {
        throw EWriteError();
    }
    size_ = std::max<std::int64_t>(0, newSize);
}

void TFileStream::Flush() {
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        throw EWriteError();
    }
}
