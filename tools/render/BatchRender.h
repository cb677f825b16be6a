#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/render/Combinations.h"
#include "tools/render/PictureFormat.h"

struct BatchOptions {
    std::string folder;  // exists
    PictureFormat format = PictureFormat::Png;
    int quality = kDefaultJpegQuality;
    int threads = 1;
    IndexRange share;
    bool resume = false;  // skip the combinations whose file exists
};

struct BatchResult {
    std::int64_t written = 0;  // files this run wrote
    std::int64_t skipped = 0;  // files that existed and were kept (--resume)
    std::int64_t left = 0;     // combinations of the share still without a file
    bool stopped = false;      // the stop request ended the run early
    // The CPU seconds each worker thread used: how evenly the work was shared, which the
    // time on a busy machine's clock cannot tell.
    std::vector<double> workerCpuSeconds;
};

// Called on the calling thread about four times a second, and once at the end: pictures
// written so far and pictures this run has to write.
using BatchProgress = std::function<void(std::int64_t written, std::int64_t total)>;

// Renders every combination of the share into the folder, one file each, named by
// Combinations::FileName, on options.threads worker threads. Each worker owns a scene and
// takes whole runs of combinations that differ in the last surface only, so no picture is
// composed twice. Each file is written under a temporary name and renamed when complete.
//
// When stop becomes true, the workers finish the pictures they are writing and start no
// more. The first failure of a worker stops the others the same way and is thrown once all
// have ended; the files written before it stay. index.csv is written only when every
// combination of the share has its file.
BatchResult RenderAll(const SceneLibrary& library, const Combinations& combinations,
                      const BatchOptions& options, const std::atomic<bool>& stop,
                      const BatchProgress& progress);

// The name of the index the batch writes into its folder.
constexpr const char* kIndexFileName = "index.csv";
