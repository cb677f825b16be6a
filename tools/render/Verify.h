#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/render/RenderManifest.h"

namespace render {

// What is wrong with the file a manifest entry lists, in the folder of the manifest: "" when
// it is there with the listed size (and, with hash, the listed SHA-256), else a short reason
// ("missing", "size 100, listed 120", "contents changed"). EFileError when it cannot be read.
std::string ListedFileProblem(const std::string& folder, const ManifestEntry& entry, bool hash);

// The outcome of checking a folder's manifest against its files.
struct Verification {
    std::int64_t checked = 0;           // listed files read again
    std::vector<std::string> problems;  // one line each: a file missing or changed, a
                                        // damaged manifest line
};

// Reads every file that the folder's manifest lists and compares its size and SHA-256 with
// the manifest's (the last line for each file). The manifest is manifest.jsonl when the
// folder holds one (a run not split, or joined shares), else every manifest-K-of-N.jsonl.
// EFileError when the folder holds no manifest or one cannot be read.
Verification VerifyFolder(const std::string& folder);

}  // namespace render
