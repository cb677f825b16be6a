#pragma once

#include <cstdint>
#include <string>

namespace render {

// Which share of a split render a run writes: share number of count (1 <= number <= count).
// A run not split (no --shard) is share 1 of 1 with split false, and its files keep the
// plain names; a split run's files carry the share in their names, so that the shares of one
// array job can write into one folder side by side.
struct Share {
    std::int64_t number = 1;
    std::int64_t count = 1;
    bool split = false;
};

// "index.csv" for a run not split, "index-K-of-N.csv" for share K of N.
std::string IndexFileName(const Share& share);
// "manifest.jsonl" for a run not split, "manifest-K-of-N.jsonl" for share K of N.
std::string ManifestFileName(const Share& share);
// "quotes.csv" for a run not split, "quotes-K-of-N.csv" for share K of N.
std::string QuotesFileName(const Share& share);

}  // namespace render
