#pragma once

#include <cstdint>
#include <vector>

class TzrResourceCollection;

namespace zrl {

// Half-open range of byte positions in a library file.
struct ByteRange {
    std::int64_t begin;
    std::int64_t end;
};

// The bytes of the open library's defined entries, overlapping and touching ranges merged,
// in file order. Two entries that share bytes share a range.
std::vector<ByteRange> DataRanges(const TzrResourceCollection& collection);

// The bytes of the file that neither the header, the directory nor a defined entry uses:
// what old directories and stopped write-backs leave behind.
std::int64_t UnusedBytes(TzrResourceCollection& collection);

// EZrlError "entry N ("NAME") runs past the end of the file; the library is left as it is"
// for the first defined entry whose bytes the file does not hold whole: neither a compact
// nor a directory written after the end can keep such an entry as it is.
void RefuseEntriesPastTheEnd(TzrResourceCollection& collection);

}  // namespace zrl
