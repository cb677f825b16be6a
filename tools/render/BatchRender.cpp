#include "tools/render/BatchRender.h"

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "codec/ReusingJpegEncoder.h"
#include "scene/DesignComposer.h"
#include "tools/render/OutputFile.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/RenderManifest.h"
#include "tools/render/Verify.h"

namespace fs = std::filesystem;

namespace render {

namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(250);

// A run of combinations to render that differ in the last surface only: a worker composes
// their other surfaces once.
struct Run {
    std::size_t first = 0;  // into the list of combinations to render
    std::size_t end = 0;
};

// What the workers share. Everything but the counters is guarded by the mutex.
class Batch {
  public:
    Batch(const SceneLibrary& library, const Combinations& combinations,
          const BatchOptions& options, const std::atomic<bool>& stop)
        : library_(library), combinations_(combinations), options_(options), stop_(stop) {}

    // The combinations of the share without a listed, whole file (all of them unless
    // resuming), the runs they make, and the manifest the pictures go into.
    void Plan();
    // Makes the pictures written so far durable; a failure counts as a worker's.
    void FinishBatches();
    // The pictures' batches from now on on a thread of their own, when one starts.
    void FlushInBackground() { pictures_->FlushInBackground(); }
    std::int64_t ToRender() const { return static_cast<std::int64_t>(todo_.size()); }
    std::int64_t Written() const { return written_.load(); }
    bool Stopping() const { return stop_.load() || failed_.load(); }

    void Work();
    // Waits until the workers have ended or the interval has passed; true once they all
    // have ended.
    bool WaitForWorkers(int workers, std::chrono::milliseconds interval);
    std::vector<double> WorkerCpuSeconds() const { return workerCpu_; }
    void RethrowFailure() const {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

  private:
    // jpeg: the worker's encoder when the format is JPEG, which redoes only what changed
    // from the picture before; null for the other formats.
    void RenderRun(scene::DesignComposer& composer, codec::ReusingJpegEncoder* jpeg,
                   const Run& run);
    void Fail(std::exception_ptr failure);

    const SceneLibrary& library_;
    const Combinations& combinations_;
    const BatchOptions& options_;
    const std::atomic<bool>& stop_;
    std::unique_ptr<DurableBatch> pictures_;
    std::vector<std::int64_t> todo_;
    std::vector<Run> runs_;
    std::atomic<std::size_t> nextRun_{0};
    std::atomic<std::int64_t> written_{0};
    std::atomic<bool> failed_{false};

    std::mutex mutex_;
    std::condition_variable ended_;
    int endedWorkers_ = 0;
    std::vector<double> workerCpu_;
    std::exception_ptr failure_;
};

void Batch::Plan() {
    const std::string manifestPath =
        (fs::path(options_.folder) / ManifestFileName(options_.share)).string();
    std::map<std::string, ManifestEntry> listed;
    std::uint64_t keepBytes = 0;
    const bool append = options_.resume && fs::exists(manifestPath);
    if (append) {
        const ManifestText manifest = ReadRenderManifest(manifestPath);
        if (!manifest.damage.empty() && options_.notice) {
            options_.notice("the manifest " + manifestPath + " ends in a damaged line (" +
                            manifest.damage + "); it is cut there and what it listed after it " +
                            "is rendered again");
        }
        listed = LatestEntries(manifest.entries);
        keepBytes = manifest.wholeBytes;
    }
    const std::int64_t lastSize = combinations_.RunLength();
    const std::string extension(codec::ExtensionOf(options_.format));
    for (std::int64_t i = options_.range.begin; i < options_.range.end; ++i) {
        const auto entry = listed.find(combinations_.FileName(i, extension));
        if (entry != listed.end() &&
            ListedFileProblem(options_.folder, entry->second, options_.verifyResumed).empty()) {
            continue;
        }
        if (todo_.empty() || todo_.back() / lastSize != i / lastSize) {
            runs_.push_back({todo_.size(), todo_.size()});
        }
        todo_.push_back(i);
        runs_.back().end = todo_.size();
    }
    pictures_ = std::make_unique<DurableBatch>(options_.folder, manifestPath, append, keepBytes,
                                               options_.durability);
}

void Batch::FinishBatches() {
    try {
        pictures_->Flush();
    } catch (...) {
        Fail(std::current_exception());
    }
}

void Batch::Work() {
    try {
        scene::DesignComposer composer(library_.Description(), &library_.Collection(),
                                       library_.BasePicture());
        std::optional<codec::ReusingJpegEncoder> jpeg;
        if (options_.format == codec::PictureFormat::Jpeg) {
            jpeg.emplace(options_.encoding.quality);
        }
        for (std::size_t r = nextRun_++; r < runs_.size() && !Stopping(); r = nextRun_++) {
            RenderRun(composer, jpeg ? &*jpeg : nullptr, runs_[r]);
        }
    } catch (...) {
        Fail(std::current_exception());
    }
    timespec cpu{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const std::lock_guard lock(mutex_);
    workerCpu_.push_back(static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9);
    ++endedWorkers_;
    ended_.notify_all();
}

void Batch::RenderRun(scene::DesignComposer& composer, codec::ReusingJpegEncoder* jpeg,
                      const Run& run) {
    const std::string extension(codec::ExtensionOf(options_.format));
    for (std::size_t k = run.first; k < run.end && !Stopping(); ++k) {
        const std::int64_t index = todo_[k];
        const TBitmap& picture = composer.Compose(combinations_.DesignAt(index));
        pictures_->Write(
            combinations_.FileName(index, extension), combinations_.FileName(index, ""),
            jpeg != nullptr ? jpeg->Encode(picture, composer.ChangedArea())
                            : codec::EncodePicture(picture, options_.format, options_.encoding));
        ++written_;
        if (options_.pictureWritten) {
            options_.pictureWritten(index);
        }
    }
}

void Batch::Fail(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    if (!failure_) {
        failure_ = std::move(failure);
    }
    failed_ = true;
}

bool Batch::WaitForWorkers(int workers, std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, interval, [&] { return endedWorkers_ == workers; });
}

void WriteIndex(const Combinations& combinations, const BatchOptions& options) {
    const std::string extension(codec::ExtensionOf(options.format));
    std::string text;
    for (std::int64_t i = options.range.begin; i < options.range.end; ++i) {
        text += combinations.IndexRow(i, extension) + "\n";
    }
    cli::WriteWholeFile((fs::path(options.folder) / IndexFileName(options.share)).string(), text,
                        kOutputFile);
}

}  // namespace

BatchResult RenderAll(const SceneLibrary& library, const Combinations& combinations,
                      const BatchOptions& options, const std::atomic<bool>& stop,
                      const BatchProgress& progress) {
    Batch batch(library, combinations, options, stop);
    batch.Plan();
    const std::int64_t total = batch.ToRender();
    const int asked =
        static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(options.threads, total)));
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(asked));
    std::string refusal;
    for (int w = 0; w < asked; ++w) {
        try {
            threads.emplace_back([&batch] { batch.Work(); });
        } catch (const std::system_error& e) {  // a process limit, or no memory for a stack
            refusal = e.code().message();
            break;
        }
    }
    const int workers = static_cast<int>(threads.size());
    if (workers == 0) {
        throw ERenderError("cannot start a worker thread: " + refusal);
    }
    // Started after the workers, which need threads more: without it, they make the batches.
    batch.FlushInBackground();
    if (workers < asked && options.notice) {
        options.notice("could start only " + std::to_string(workers) + " of " +
                       std::to_string(asked) + " worker threads (" + refusal +
                       "); going on with those");
    }
    while (!batch.WaitForWorkers(workers, kProgressInterval)) {
        if (progress) {
            progress(batch.Written(), total);
        }
    }
    threads.clear();
    batch.FinishBatches();
    if (progress) {
        progress(batch.Written(), total);
    }
    batch.RethrowFailure();

    BatchResult result;
    result.written = batch.Written();
    result.skipped = (options.range.end - options.range.begin) - total;
    result.left = total - result.written;
    result.stopped = result.left > 0;
    result.workerCpuSeconds = batch.WorkerCpuSeconds();
    if (!result.stopped) {
        WriteIndex(combinations, options);
    }
    return result;
}

}  // namespace render
