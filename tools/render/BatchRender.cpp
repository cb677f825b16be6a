#include "tools/render/BatchRender.h"

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "scene/DesignComposer.h"
#include "tools/render/PictureFile.h"

namespace fs = std::filesystem;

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

    // The combinations of the share without a file (all of them unless resuming), and the
    // runs they make.
    void Plan();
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
    void RenderRun(scene::DesignComposer& composer, const Run& run);
    void Fail(std::exception_ptr failure);

    const SceneLibrary& library_;
    const Combinations& combinations_;
    const BatchOptions& options_;
    const std::atomic<bool>& stop_;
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
    const std::int64_t lastSize = combinations_.RunLength();
    const std::string extension(ExtensionOf(options_.format));
    for (std::int64_t i = options_.share.begin; i < options_.share.end; ++i) {
        if (options_.resume) {
            std::error_code error;
            const fs::path file = fs::path(options_.folder) / combinations_.FileName(i, extension);
            if (fs::exists(file, error)) {
                continue;
            }
        }
        if (todo_.empty() || todo_.back() / lastSize != i / lastSize) {
            runs_.push_back({todo_.size(), todo_.size()});
        }
        todo_.push_back(i);
        runs_.back().end = todo_.size();
    }
}

void Batch::Work() {
    try {
        scene::DesignComposer composer(library_.Description(), &library_.Collection(),
                                       library_.BasePicture());
        for (std::size_t r = nextRun_++; r < runs_.size() && !Stopping(); r = nextRun_++) {
            RenderRun(composer, runs_[r]);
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

void Batch::RenderRun(scene::DesignComposer& composer, const Run& run) {
    const std::string extension(ExtensionOf(options_.format));
    for (std::size_t k = run.first; k < run.end && !Stopping(); ++k) {
        const std::int64_t index = todo_[k];
        const TBitmap& picture = composer.Compose(combinations_.DesignAt(index));
        WritePicture(
            (fs::path(options_.folder) / combinations_.FileName(index, extension)).string(),
            picture, options_.format, options_.quality);
        ++written_;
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
    const std::string extension(ExtensionOf(options.format));
    std::string text;
    for (std::int64_t i = options.share.begin; i < options.share.end; ++i) {
        text += combinations.IndexRow(i, extension) + "\n";
    }
    WriteWholeFile((fs::path(options.folder) / kIndexFileName).string(), text);
}

}  // namespace

BatchResult RenderAll(const SceneLibrary& library, const Combinations& combinations,
                      const BatchOptions& options, const std::atomic<bool>& stop,
                      const BatchProgress& progress) {
    Batch batch(library, combinations, options, stop);
    batch.Plan();
    const std::int64_t total = batch.ToRender();
    const int workers =
        static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(options.threads, total)));
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&batch] { batch.Work(); });
    }
    while (!batch.WaitForWorkers(workers, kProgressInterval)) {
        if (progress) {
            progress(batch.Written(), total);
        }
    }
    threads.clear();
    if (progress) {
        progress(batch.Written(), total);
    }
    batch.RethrowFailure();

    BatchResult result;
    result.written = batch.Written();
    result.skipped = (options.share.end - options.share.begin) - total;
    result.left = total - result.written;
    result.stopped = result.left > 0;
    result.workerCpuSeconds = batch.WorkerCpuSeconds();
    if (!result.stopped) {
        WriteIndex(combinations, options);
    }
    return result;
}
