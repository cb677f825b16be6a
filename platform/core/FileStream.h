#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Stream.h"

// How a file stream opens its file.
enum class TFileMode {
    OpenRead,       // existing file, read only
    OpenWrite,      // existing file, write only, not emptied
    OpenReadWrite,  // existing file, read and write
    Create,         // read and write, made anew or emptied
};

// Whether a file stream opens the file a symbolic link names, when its own name is one.
enum class FinalLink {
    Follow,
    Refuse,  // a link is refused like any other file that cannot be opened
};

// A file held open exclusively: while one file stream of this suite holds a file, every
// other opener of ours is refused (an advisory lock taken at open and dropped at close).
// The lock is taken on the file the name names once it is held: a name that was given to
// another file between the open and the lock (a new file renamed over it) is opened anew.
// Reads go through a buffer, so many small reads cost few system calls.
class TFileStream : public TStream {
  public:
    // Fails with EFOpenError "Cannot open file NAME" (or EFCreateError "Cannot create file
    // NAME" for Create) when the file cannot be opened or another holder has it, or when
    // the name keeps being given to other files while it is opened (ten times in a row).
    TFileStream(const std::string& fileName, TFileMode mode, FinalLink link = FinalLink::Follow);
    ~TFileStream() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    void SetSize(std::int64_t newSize) override;

    // Pushes what was written to the disk; EWriteError when the system refuses.
    void Flush();

    const std::string& FileName() const { return fileName_; }
    int Handle() const { return fd_; }

  private:
    std::size_t ReadDirect(void* buffer, std::size_t count);
    bool Refill();

    std::string fileName_;
    int fd_ = -1;
    std::int64_t position_ = 0;
    std::int64_t size_ = 0;  // known without asking: the lock keeps other writers of ours out
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::int64_t bufferStart_ = 0;  // file offset of buffer_[0]
    std::size_t bufferLength_ = 0;  // valid bytes in buffer_
};
