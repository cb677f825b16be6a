#include "tools/render/BatchRender.h"

#include <time.h>

#include <algorithm>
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
#include "codec/ReusingPngEncoder.h"
#include "platform/graphics/Bitmap.h"
#include "scene/DesignComposer.h"
#include "tools/render/OutputFile.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/RenderManifest.h"
#include "tools/render/RenderOrder.h"
#include "tools/render/Verify.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// Only paces the progress reports: the last worker to end wakes the wait at once.
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

// The combinations to render, in their order, cut into one contiguous run per worker, so
// that each worker's pictures follow each other in that order and its kept rows stay of use.
// A worker whose run is done takes the second half of the longest run left (a worker that
// never started leaves its whole run to the others).
class WorkRuns {
  public:
    WorkRuns(std::size_t count, int workers) {
        for (int w = 0; w < workers; ++w) {
            runs_.push_back(
                {count * static_cast<std::size_t>(w) / static_cast<std::size_t>(workers),
                 count * static_cast<std::size_t>(w + 1) / static_cast<std::size_t>(workers)});
        }
    }
    // The next position in the list for worker, or nothing when all are taken.
    std::optional<std::size_t> Next(int worker) {
        const std::lock_guard lock(mutex_);
        Run& own = runs_[static_cast<std::size_t>(worker)];
        if (own.first == own.end) {
            const auto longest = std::max_element(runs_.begin(), runs_.end(), [](auto& a, auto& b) {
                return a.end - a.first < b.end - b.first;
            });
            if (longest->first == longest->end) {
                return std::nullopt;
            }
            const std::size_t middle = longest->first + (longest->end - longest->first) / 2;
            own = {middle, longest->end};
            longest->end = middle;
        }
        return own.first++;
    }

  private:
    struct Run {
        std::size_t first = 0;
        std::size_t end = 0;
    };
    std::mutex mutex_;
    std::vector<Run> runs_;
};

// What the workers share. Everything but the counters is guarded by the mutex.
class Batch {
  public:
    // Keeps references only, so all four arguments must outlive the batch.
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

    // Cuts the list into runs for that many workers; before any starts.
    void ShareOut(int workers) { runs_.emplace(todo_.size(), workers); }
    void Work(int worker);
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
    // The worker's encoder for a format whose files are made of rows kept from the pictures
    // before (JPEG, PNG but at libpng's level): codes only the rows not kept, composing the
    // picture only then. Empty for the other formats.
    using KeepingEncoder = std::function<const std::vector<std::uint8_t>&(
        std::span<const codec::KeyedSurface>, const codec::PictureSource&)>;
    void Render(scene::DesignComposer& composer, const KeepingEncoder& keeping, std::int64_t index);
    void Fail(std::exception_ptr failure);

    const SceneLibrary& library_;
    const Combinations& combinations_;
    const BatchOptions& options_;
    const std::atomic<bool>& stop_;
    std::unique_ptr<DurableBatch> pictures_;
    std::vector<std::int64_t> todo_;  // in the order of rendering
    std::optional<WorkRuns> runs_;
    std::atomic<std::int64_t> written_{0};
    std::atomic<bool> failed_{false};

    std::mutex mutex_;
    std::condition_variable ended_;
    int endedWorkers_ = 0;
    // In the order the workers ended, not the order they started.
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
    const std::string extension(codec::ExtensionOf(options_.format));
    for (const std::int64_t i :
         RenderOrder(combinations_.Finishes(),
                     SurfaceCosts(library_, KeepsRows(options_.format, options_.encoding)),
                     options_.range)) {
        const auto entry = listed.find(combinations_.FileName(i, extension));
        if (entry != listed.end() &&
            ListedFileProblem(options_.folder, entry->second, options_.verifyResumed).empty()) {
            continue;
        }
        todo_.push_back(i);
    }
    pictures_ = std::make_unique<DurableBatch>(options_.folder, manifestPath, append, keepBytes,
                                               options_.durability);
}

// Catching here lets RenderAll still report the final progress, and an earlier worker failure
// stays the one that is thrown.
void Batch::FinishBatches() {
    try {
        pictures_->Flush();
    } catch (...) {
        Fail(std::current_exception());
    }
}

void Batch::Work(int worker) {
    try {
        scene::DesignComposer composer(library_.Description(), &library_.Collection(),
                                       library_.BasePicture());
        const TBitmap& base = library_.BasePicture();
        const int width = base.Width();
        const int height = base.Height();
        // The kept rows take about one picture's worth of memory for JPEG and two for PNG:
        // far more than the rows of a scene's finishes take in files, and about what a PNG
        // run of the demo kitchen wants at once.
        const std::size_t picture =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        std::optional<codec::ReusingJpegEncoder> jpeg;
        std::optional<codec::ReusingPngEncoder> png;
        KeepingEncoder keeping;
        if (options_.format == codec::PictureFormat::Jpeg) {
            jpeg.emplace(options_.encoding.quality, codec::JpegChroma::Half, picture);
            keeping = [&](std::span<const codec::KeyedSurface> surfaces,
                          const codec::PictureSource& source) -> const std::vector<std::uint8_t>& {
                return jpeg->Encode(width, height, surfaces, source);
            };
        } else if (KeepsRows(options_.format, options_.encoding)) {
            png.emplace(options_.encoding.pngLevel, 2 * picture);
            keeping = [&](std::span<const codec::KeyedSurface> surfaces,
                          const codec::PictureSource& source) -> const std::vector<std::uint8_t>& {
                return png->Encode(width, height, surfaces, source);
            };
        }
        while (!Stopping()) {
            const std::optional<std::size_t> next = runs_->Next(worker);
            if (!next) {
                break;
            }
            Render(composer, keeping, todo_[*next]);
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

void Batch::Render(scene::DesignComposer& composer, const KeepingEncoder& keeping,
                   std::int64_t index) {
    const std::string extension(codec::ExtensionOf(options_.format));
    const std::string fileName = combinations_.FileName(index, extension);
    const std::string code = combinations_.FileName(index, "");
    if (keeping) {
        pictures_->Write(
            fileName, code,
            keeping(KeyedSurfacesOf(library_, combinations_, index), [&]() -> const TBitmap& {
                return composer.Compose(combinations_.DesignAt(index));
            }));
    } else {
        pictures_->Write(fileName, code,
                         codec::EncodePicture(composer.Compose(combinations_.DesignAt(index)),
                                              options_.format, options_.encoding));
    }
    ++written_;
    if (options_.pictureWritten) {
        options_.pictureWritten(index);
    }
}

void Batch::Fail(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    // Later failures are dropped, but each call still sets the flag that stops the workers.
    if (!failure_) {
        failure_ = std::move(failure);
    }
    failed_ = true;
}

bool Batch::WaitForWorkers(int workers, std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    // The predicate also covers workers that ended before the wait began, and spurious wakeups.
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
    batch.ShareOut(asked);
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(asked));
    std::string refusal;
    for (int w = 0; w < asked; ++w) {
        try {
            threads.emplace_back([&batch, w] { batch.Work(w); });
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

std::vector<codec::KeyedSurface> KeyedSurfacesOf(const SceneLibrary& library,
                                                 const Combinations& combinations,
                                                 std::int64_t index) {
    const std::vector<int> positions = combinations.Positions(index);
    std::vector<codec::KeyedSurface> choices;
    for (std::size_t s = 0; s < positions.size(); ++s) {
        choices.push_back({library.Surfaces()[s].area, positions[s]});
    }
    return choices;
}

bool KeepsRows(codec::PictureFormat format, const codec::EncodeSettings& settings) {
    return format == codec::PictureFormat::Jpeg ||
           (format == codec::PictureFormat::Png && settings.pngLevel != codec::kLibpngDefaultLevel);
}

}  // namespace render
