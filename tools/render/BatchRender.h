#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "codec/PictureFormat.h"
#include "codec/ReusingJpegEncoder.h"
#include "tools/render/Combinations.h"
#include "tools/render/DurableBatch.h"
#include "tools/render/ShareNames.h"

namespace render {

struct BatchOptions {
    std::string folder;  // exists
    codec::PictureFormat format = codec::PictureFormat::Png;
    codec::EncodeSettings encoding;
    int threads = 1;
    Share share;       // names the index
    IndexRange range;  // the combinations of the share
    // Keep the pictures the share's manifest lists with their size (and with verifyResumed
    // their SHA-256) and render only the others; without, the manifest starts anew.
    bool resume = false;
    bool verifyResumed = false;
    BatchPolicy durability;
    // Told, on the calling thread, what the run does otherwise than asked but goes on with
    // (fewer worker threads than asked). May be empty.
    std::function<void(const std::string&)> notice;
    // Called on a worker thread each time a picture is written, with its combination. May be
    // empty. A stop it requests is heeded before the next picture.
    std::function<void(std::int64_t)> pictureWritten;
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

// Renders every combination of the range into the folder, one file each, named by
// Combinations::FileName, on options.threads worker threads, in the order RenderOrder gives
// (consecutive designs differ in one surface). Each worker owns a scene (and for JPEG an
// encoder that keeps the rows of its past pictures) and takes a contiguous run of that
// order. Each file is written under a temporary name and renamed when complete; a
// symbolic link at its name is replaced, not followed. The pictures are made durable in
// batches and listed in the share's manifest (ManifestFileName) as DurableBatch says, so
// after a power loss every picture the manifest lists is whole; the last batch is made when
// the workers end, whether they finished, were stopped or failed.
//
// A thread the system refuses to start is done without: the others take its share of the
// work, and options.notice says so. ERenderError when not one can start; nothing is written.
//
// When stop becomes true, the workers finish the pictures they are writing and start no
// more, also between the pictures of one run. The first failure of a worker stops the others
// the same way and is thrown once all have ended; the files written before it stay. The
// index (IndexFileName of the share) is written only when every combination of the range
// has its file.
BatchResult RenderAll(const SceneLibrary& library, const Combinations& combinations,
                      const BatchOptions& options, const std::atomic<bool>& stop,
                      const BatchProgress& progress);

// Whether a run in format keeps the rows of its pictures and copies them into the next
// (codec::ReusingJpegEncoder, codec::ReusingPngEncoder): JPEG, and PNG but at libpng's own level.
bool KeepsRows(codec::PictureFormat format, const codec::EncodeSettings& settings);
// The surfaces of combination index as those encoders key a picture's rows by them: each
// surface's area and its finish's position.
std::vector<codec::KeyedSurface> KeyedSurfacesOf(const SceneLibrary& library,
                                                 const Combinations& combinations,
                                                 std::int64_t index);

}  // namespace render
