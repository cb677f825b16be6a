/*
 * Writes pictures at once but lists them in the manifest only after a sync. Write stores the file
 * and queues its entry in pending_; when a batch is due, either that writer calls Flush or it
 * wakes the thread running FlushWhenDue, which does. pendingMutex_ guards the queue and flags and
 * is held briefly, while flushMutex_ spans a whole batch. The owner must call Flush before
 * destruction, since the destructor does not list what is still queued.
 */
#include "tools/render/DurableBatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/TransferAll.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/render/OutputFile.h"
#include "tools/render/Sha256.h"

namespace fs = std::filesystem;

namespace render {

DurableBatch::DurableBatch(std::string folder, const std::string& manifestPath, bool append,
                           std::uint64_t keepBytes, BatchPolicy policy)
    : folder_(std::move(folder)),
      manifestPath_(manifestPath),
      policy_(policy),
      lastBatch_(std::chrono::steady_clock::now()) {
    if (!append) {
        cli::WriteWholeFile(manifestPath, "", kOutputFile);
    }
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_APPEND puts each write at the
    // current end, also after the cut below.
    manifest_ = ::open(manifestPath.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (manifest_ < 0) {
        throw cli::EFileError("cannot open the manifest " + manifestPath + ": " +
                              std::strerror(errno));
    }
    if (append && ::ftruncate(manifest_, static_cast<off_t>(keepBytes)) != 0) {
        // Saved first, as close may change errno. The descriptor is closed by hand because no
        // destructor runs when a constructor throws.
        const int error = errno;
        ::close(manifest_);
        throw cli::EFileError("cannot cut the damaged end off the manifest " + manifestPath + ": " +
                              std::strerror(error));
    }
}

DurableBatch::~DurableBatch() {
    if (flusher_.joinable()) {
        {
            const std::lock_guard lock(pendingMutex_);
            // Set under the mutex, so the thread cannot miss it between testing its condition and
            // going to sleep.
            stopping_ = true;
        }
        dueChanged_.notify_one();
        flusher_.join();
    }
    ::close(manifest_);
}

bool DurableBatch::FlushInBackground() {
    if (flusher_.joinable()) {
        return true;
    }
    try {
        flusher_ = std::thread([this] { FlushWhenDue(); });
    } catch (const std::system_error&) {
        return false;
    }
    const std::lock_guard lock(pendingMutex_);
    // Set only once the thread exists; until then writers make the due batches themselves.
    background_ = true;
    return true;
}

void DurableBatch::FlushWhenDue() {
    std::unique_lock lock(pendingMutex_);
    for (;;) {
        dueChanged_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_) {
            return;
        }
        // Cleared before the batch is made, so a request arriving meanwhile causes another round.
        // The lock is released because Flush takes the same mutex.
        due_ = false;
        lock.unlock();
        try {
            Flush();
        } catch (...) {
            lock.lock();
            // The thread ends here, and the kept exception comes out of later calls to Write and
            // Flush.
            backgroundFailure_ = std::current_exception();
            return;
        }
        lock.lock();
    }
}

void DurableBatch::RethrowBackgroundFailure() {
    const std::lock_guard lock(pendingMutex_);
    if (backgroundFailure_) {
        std::rethrow_exception(backgroundFailure_);
    }
}

void DurableBatch::Write(const std::string& fileName, const std::string& code,
                         std::span<const std::uint8_t> bytes) {
    RethrowBackgroundFailure();
    cli::WriteWholeFile((fs::path(folder_) / fileName).string(),
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        kBatchOutputFile);
    // Built only after the file is written, so a failed write is never listed, and hashed outside
    // the lock.
    ManifestEntry entry{fileName, code, bytes.size(), Sha256Hex(bytes)};
    bool due = false;
    bool background = false;
    {
        const std::lock_guard lock(pendingMutex_);
        pending_.push_back(std::move(entry));
        // The interval is tested only when a picture arrives; no timer makes a batch during a
        // pause.
        due = pending_.size() >= policy_.pictures ||
              std::chrono::steady_clock::now() - lastBatch_ >= policy_.interval;
        background = background_;
        due_ = due_ || (due && background);
    }
    if (due && background) {
        dueChanged_.notify_one();
    } else if (due) {
        Flush();
    }
}

void DurableBatch::Flush() {
    RethrowBackgroundFailure();
    // Taken before pendingMutex_ and held to the end, so batches reach the manifest one after
    // another while writers can still queue.
    const std::lock_guard flushing(flushMutex_);
    std::vector<ManifestEntry> batch;
    {
        const std::lock_guard lock(pendingMutex_);
        batch.swap(pending_);
        lastBatch_ = std::chrono::steady_clock::now();
    }
    // Happens when two writers both find a batch due: the first takes 257 entries, say, and the
    // second none.
    if (batch.empty()) {
        return;
    }
    // One sync of the file system for the batch's pictures and their names: a sync of each
    // picture would wait for a journal commit each, which cost more than rendering them.
    cli::SyncFileSystemOf(folder_);
    std::string lines;
    for (const ManifestEntry& entry : batch) {
        lines += ManifestLine(entry);
    }
    // One write: an append cut short by a kill leaves one line cut short at the end, which
    // the reader stops at.
    const std::size_t done = TransferAll(lines.size(), [&](std::size_t from) {
        return ::write(manifest_, lines.data() + from, lines.size() - from);
    });
    if (done < lines.size()) {
        throw cli::EFileError("cannot append to the manifest " + manifestPath_ + ": " +
                              std::strerror(errno));
    }
    if (::fdatasync(manifest_) != 0) {
        throw cli::EFileError("cannot sync the manifest " + manifestPath_ + ": " +
                              std::strerror(errno));
    }
}

}  // namespace render
