/*
 * Works out which bytes of an open library are in use. Entries become half-open ranges, and Merged
 * puts them in order and joins them, so shared bytes count once. DataRanges serves compacting,
 * UnusedBytes adds the header and the directory to the same ranges, and RefuseEntriesPastTheEnd
 * stops commands that need every defined entry whole in the file.
 */
#include "tools/zrl/LibrarySpace.h"

#include <algorithm>
#include <string>

#include "reslib/LibraryFormat.h"
#include "reslib/ResourceCollection.h"
#include "tools/zrl/Escape.h"
#include "tools/zrl/ZrlErrors.h"

namespace zrl {

namespace {

// Sorts and merges ranges that overlap or touch.
std::vector<ByteRange> Merged(std::vector<ByteRange> ranges) {
    // Sorting by begin means a range can only overlap or touch the last merged one, so a single
    // pass is enough.
    std::sort(ranges.begin(), ranges.end(),
              [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    std::vector<ByteRange> merged;
    for (const ByteRange& r : ranges) {
        // The <= also joins ranges that merely touch: [10,20) and [20,25) become [10,25).
        if (!merged.empty() && r.begin <= merged.back().end) {
            // The larger end is kept because a range may lie wholly inside the one before: [10,30)
            // followed by [15,20) must still end at 30.
            merged.back().end = std::max(merged.back().end, r.end);
        } else {
            merged.push_back(r);
        }
    }
    return merged;
}

// Computed from the entries the collection holds, not measured in the file.
std::int64_t DirectorySize(const TzrResourceCollection& collection) {
    std::int64_t size = 4;
    for (int i = 0; i < collection.Count(); ++i) {
        const TzrResourceItem& item = collection.Item(i);
        size += zrformat::EntrySize(item.ResName(), item.ResType());
    }
    return size;
}

}  // namespace

std::vector<ByteRange> DataRanges(const TzrResourceCollection& collection) {
    std::vector<ByteRange> ranges;
    ranges.reserve(static_cast<std::size_t>(collection.Count()));
    for (int i = 0; i < collection.Count(); ++i) {
        const TzrResourceItem& item = collection.Item(i);
        if (item.IsDefined()) {
            // Widened before the addition: offset 2000000000 plus size 1000000000 would overflow
            // 32 bits.
            ranges.push_back({item.ResOffset(), std::int64_t{item.ResOffset()} + item.ResSize()});
        }
    }
    return Merged(std::move(ranges));
}

std::int64_t UnusedBytes(TzrResourceCollection& collection) {
    const std::int64_t fileSize = collection.LibraryStream()->Size();
    std::vector<ByteRange> used = DataRanges(collection);
    // Header and directory are appended out of order and may overlap damaged or odd entries; the
    // second Merged below sorts them in and keeps bytes from being counted twice.
    used.push_back({0, zrformat::kHeaderSize});
    used.push_back({collection.DirOffset(), collection.DirOffset() + DirectorySize(collection)});
    std::int64_t usedBytes = 0;
    for (const ByteRange& r : Merged(std::move(used))) {
        // Only the part inside the file counts. In a file of 100 bytes, [90,120) adds 10, and
        // [110,120) would give -10 and so adds 0.
        usedBytes += std::max<std::int64_t>(0, std::min(r.end, fileSize) - r.begin);
    }
    return fileSize - usedBytes;
}

void RefuseEntriesPastTheEnd(TzrResourceCollection& collection) {
    const std::int64_t fileSize = collection.LibraryStream()->Size();
    for (int i = 0; i < collection.Count(); ++i) {
        const TzrResourceItem& item = collection.Item(i);
        // An entry may end exactly at the end of the file: with 100 bytes, offset 90 and size 10
        // pass, while size 11 is refused.
        if (item.IsDefined() && std::int64_t{item.ResOffset()} + item.ResSize() > fileSize) {
            throw EZrlError("entry " + std::to_string(i) + " (\"" +
                            EscapeControlBytes(item.ResName()) +
                            "\") runs past the end of the file; the library is left as it is");
        }
    }
}

}  // namespace zrl
