/*
 * Names a run's index, manifest and quotes files by one pattern, which adds the share when the run
 * is split.
 */
#include "tools/render/ShareNames.h"

namespace render {

namespace {

std::string ShareFileName(const Share& share, const std::string& stem, const std::string& ext) {
    // The flag decides, not the count: a split run's share 1 of 1 writes "index-1-of-1.csv".
    if (!share.split) {
        return stem + ext;
    }
    return stem + "-" + std::to_string(share.number) + "-of-" + std::to_string(share.count) + ext;
}

}  // namespace

std::string IndexFileName(const Share& share) {
    return ShareFileName(share, "index", ".csv");
}

std::string ManifestFileName(const Share& share) {
    return ShareFileName(share, "manifest", ".jsonl");
}

std::string QuotesFileName(const Share& share) {
    return ShareFileName(share, "quotes", ".csv");
}

}  // namespace render
