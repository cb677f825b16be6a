#include "tools/cli/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Stream.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/FdStream.h"

namespace fs = std::filesystem;

namespace cli {

namespace {

// The mode a new file gets. The process's umask can only be read by setting it, so it is
// read once: threads writing files at the same time must not see it at 0 for a moment.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// Pushes a rename to the disk, so that the new file is what a power loss leaves. Best
// effort: the rename is done and what it replaced is gone, whatever this reports.
void SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temporary file. It is written unnamed where the file system allows (O_TMPFILE), so
// that a program stopped before the rename leaves nothing behind, and gets its name beside
// the target only when complete; elsewhere it is created exclusively under a fresh name.
// Removed unless it was kept.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& beside) : beside_(beside) {
        fd_ = ::open(FolderOf(beside).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            return;
        }
        std::vector<char> name(beside.begin(), beside.end());
        for (const char c : std::string(".XXXXXX")) {
            name.push_back(c);
        }
        name.push_back('\0');
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) {
            throw EFileError("cannot create a file beside " + beside, std::strerror(errno));
        }
        path_ = name.data();
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!kept_ && !path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }
    // Pushes the file to the disk when asked, names it if it has no name yet, and closes it,
    // reporting an error the system saw on the way. Given a target where nothing was, an
    // unnamed file is named target itself (a link is made only where no name is, so the
    // name holds the whole file at once, as after a rename: one change of the folder instead
    // of two) and true is returned; otherwise, or when the name was taken meanwhile, it is
    // named beside it, for RenameTo.
    bool Finish(mode_t mode, bool sync, const std::string* target) {
        bool placed = false;
        const bool ok = (!sync || ::fsync(fd_) == 0) && ::fchmod(fd_, mode) == 0 &&
                        (!path_.empty() || (target != nullptr && (placed = LinkAs(*target))) ||
                         ((target == nullptr || errno == EEXIST) && Name()));
        const int error = errno;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (!ok || !closed) {
            throw EFileError("cannot write a file beside " + beside_,
                             std::strerror(ok ? errno : error));
        }
        kept_ = placed;
        return placed;
    }
    void RenameTo(const std::string& target, bool sync) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            throw EFileError("cannot replace " + target, std::strerror(errno));
        }
        kept_ = true;
        if (sync) {
            SyncFolderOf(target);
        }
    }

  private:
    // Links the unnamed file as name; false with errno (EEXIST when the name is taken).
    bool LinkAs(const std::string& name) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    // Links the unnamed file under a fresh name beside the target.
    bool Name() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name =
                beside_ + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt);
            if (LinkAs(name)) {
                path_ = name;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    std::string beside_;
    int fd_ = -1;
    std::string path_;  // empty while the file has no name
    bool kept_ = false;
};

}  // namespace

void ReplaceFile(const std::string& path, const std::function<void(TStream&)>& write,
                 const ReplaceOptions& options) {
    std::error_code error;
    std::string target = path;
    if (options.followLink && fs::is_symlink(path, error)) {
        target = fs::weakly_canonical(path, error).string();
        if (error) {
            throw EFileError("cannot follow " + path, error.message());
        }
    }
    mode_t mode = NewFileMode();
    // Without following, a link at path is a name to replace like any other, and it lends
    // the new file no permissions: those of what it points to are not the link's.
    struct stat st {};
    const bool found = ::lstat(target.c_str(), &st) == 0;
    const bool absent = !found && errno == ENOENT;
    if (found && !S_ISLNK(st.st_mode)) {
        if (!S_ISREG(st.st_mode)) {
            throw EFileError(path + " exists and is not a regular file");
        }
        mode = st.st_mode & 07777;
    }
    TemporaryFile temporary(target);
    FdStream stream(temporary.Fd());
    try {
        write(stream);
    } catch (const EWriteError&) {
        // The stream's error says only that a write fell short; the system says why.
        if (stream.WriteError() == 0) {
            throw;
        }
        throw EFileError("cannot write " + path, std::strerror(stream.WriteError()));
    }
    if (!temporary.Finish(mode, options.sync, absent ? &target : nullptr)) {
        temporary.RenameTo(target, options.sync);
    } else if (options.sync) {
        SyncFolderOf(target);
    }
}

void WriteWholeFile(const std::string& path, std::string_view bytes,
                    const ReplaceOptions& options) {
    try {
        ReplaceFile(
            path, [&](TStream& stream) { stream.WriteBuffer(bytes.data(), bytes.size()); },
            options);
    } catch (const EFileError&) {
        throw;
    } catch (const Exception& e) {  // the stream's own errors do not say which file
        throw EFileError("cannot write " + path, e.Message());
    }
}

void SyncFileSystemOf(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        throw EFileError("cannot sync the file system of " + folder, std::strerror(error));
    }
    ::close(fd);
}

}  // namespace cli
