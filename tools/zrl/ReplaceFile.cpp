/*
 * Swaps new content in for a file in one step, so that a reader finds either the old file or the
 * whole new one. The content goes into a temporary file beside the target, which is synced, closed
 * and then renamed over it. When the writer callback or a later step throws, the temporary file is
 * removed and the target stays as it was.
 */
#include "tools/zrl/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tools/zrl/FdStream.h"
#include "tools/zrl/ZrlErrors.h"

namespace fs = std::filesystem;

namespace {

// umask() tells the old mask only while setting a new one, so it is set to 0 and put straight
// back. A mask of 022 gives 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file: created exclusively under a fresh name, removed unless it was kept.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& beside) {
        std::vector<char> name(beside.begin(), beside.end());
        for (const char c : std::string(".XXXXXX")) {
            name.push_back(c);
        }
        name.push_back('\0');
        // mkostemp writes the chosen letters over the six X in place, hence the writable buffer
        // with a closing zero byte.
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) {
            throw EZrlError("cannot create a file beside " + beside + ": " + std::strerror(errno));
        }
        path_ = name.data();
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }
    // Closes the file, reporting an error the system saw on the way to the disk.
    void Finish(mode_t mode) {
        const bool ok = ::fsync(fd_) == 0 && ::fchmod(fd_, mode) == 0;
        // Kept at once, since the close below may change errno.
        const int error = errno;
        const bool closed = ::close(fd_) == 0;
        // Marks the descriptor as closed, so the destructor does not close it a second time.
        fd_ = -1;
        if (!ok || !closed) {
            throw EZrlError("cannot write " + path_ + ": " + std::strerror(ok ? errno : error));
        }
    }
    void RenameTo(const std::string& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            throw EZrlError("cannot replace " + target + ": " + std::strerror(errno));
        }
        kept_ = true;
    }

  private:
    int fd_ = -1;
    std::string path_;
    bool kept_ = false;
};

}  // namespace

void ReplaceFile(const std::string& path, const std::function<void(TStream&)>& write) {
    std::error_code error;
    std::string target = path;
    // A rename would replace the link itself, so the file it points to becomes the target.
    if (fs::is_symlink(path, error)) {
        target = fs::weakly_canonical(path, error).string();
        if (error) {
            throw EZrlError("cannot follow " + path + ": " + error.message());
        }
    }
    mode_t mode = NewFileMode();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            throw EZrlError(path + " exists and is not a regular file");
        }
        mode = st.st_mode & 07777;
    }
    TemporaryFile temporary(target);
    FdStream stream(temporary.Fd());
    write(stream);
    temporary.Finish(mode);
    temporary.RenameTo(target);
}
