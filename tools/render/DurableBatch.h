#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tools/render/RenderManifest.h"

namespace render {

// When the pictures written since the last batch are made durable: after this many, or
// when this long has passed since the last batch, whichever comes first.
struct BatchPolicy {
    std::size_t pictures = 256;
    std::chrono::milliseconds interval{1000};
};

// Writes the pictures of a render into a folder without a sync each, and makes them durable
// in batches: it syncs the file system that holds the folder (the pictures written since the
// last batch and their names, in one go), then appends their lines to the manifest and syncs
// it. So a power loss at any moment leaves a
// manifest whose every line names a whole picture; the pictures written after the last
// batch may be lost or cut short, and are not listed.
//
// Threads may write pictures at the same time. A batch is made by the thread whose picture
// completes it, while the others go on writing; or, once FlushInBackground has started it, by
// a thread of the batch's own, so that no writer waits for a sync: the pictures written
// while a batch is being synced go into the next one.
class DurableBatch {
  public:
    // Starts a manifest at manifestPath: a new, empty one, replacing what is there (a
    // symbolic link too); or with keepBytes, the existing one cut to its first keepBytes
    // bytes (the whole lines read by ReadRenderManifest) and appended to. EFileError naming the
    // manifest when it cannot be made or opened.
    DurableBatch(std::string folder, const std::string& manifestPath, bool append,
                 std::uint64_t keepBytes, BatchPolicy policy = {});
    // Ends the background thread (after the batch it is making, if any) and closes the
    // manifest. The pictures not yet in a batch stay unlisted: call Flush first.
    ~DurableBatch();
    DurableBatch(const DurableBatch&) = delete;
    DurableBatch& operator=(const DurableBatch&) = delete;

    // Writes bytes as the picture fileName in the folder (under a temporary name renamed into
    // place; a link at the name is replaced) and lists it, as design code, in the next batch.
    // EFileError when it cannot be written: the file is then left as it was and not listed.
    // After a background batch failed, its error instead, and nothing is written.
    void Write(const std::string& fileName, const std::string& code,
               std::span<const std::uint8_t> bytes);
    // Makes the pictures written so far durable and lists them. EFileError when a sync or the
    // append fails: the manifest then lists none of this batch (or, on a failed sync of the
    // manifest itself, may list them without the promise that they are whole). A failure of
    // a background batch comes out here too.
    void Flush();

    // From now on batches are made on a thread of the batch's own. Returns false when the
    // system will not start one (a process limit): the writers then go on making them.
    bool FlushInBackground();

  private:
    std::string folder_;
    std::string manifestPath_;
    BatchPolicy policy_;
    int manifest_ = -1;

    // Makes a batch each time one is due, until stopping_.
    void FlushWhenDue();
    void RethrowBackgroundFailure();

    std::mutex pendingMutex_;  // guards what follows, up to flushMutex_
    std::vector<ManifestEntry> pending_;
    std::chrono::steady_clock::time_point lastBatch_;
    bool background_ = false;  // the background thread makes the batches
    bool due_ = false;         // a batch is due and the background thread is to make it
    bool stopping_ = false;
    std::exception_ptr backgroundFailure_;
    std::condition_variable dueChanged_;
    std::mutex flushMutex_;  // one batch at a time, appended in order
    std::thread flusher_;    // only the owner's thread starts and ends it
};

}  // namespace render
