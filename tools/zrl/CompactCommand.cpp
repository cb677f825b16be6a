/*
 * Rewrites a library so that only the header, the bytes of defined entries and one directory
 * remain. RunCompact opens the library, refuses what it cannot carry over whole, and turns the
 * merged data ranges into an OffsetMap. WriteCompacted then uses that one map both for the offsets
 * in the new directory and for the order in which bytes are copied, which keeps the two in step.
 * The old library stays open as the source until the replacement has been written.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Stream.h"
#include "reslib/LibraryFormat.h"
#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/DamagedLibrary.h"
#include "tools/zrl/LibrarySpace.h"
#include "tools/zrl/ZrlErrors.h"

namespace zrl {

namespace {

// Where an old offset lies in the new file: its range moves as a whole.
class OffsetMap {
  public:
    // The ranges must be sorted and disjoint, as DataRanges returns them. With a header of H
    // bytes, the ranges [100,150) and [200,230) get the starts H and H+50, and End() is H+80.
    explicit OffsetMap(std::vector<ByteRange> ranges) : ranges_(std::move(ranges)) {
        // Summed in 64 bits, so that a total beyond the 32-bit limit is still seen by the check in
        // RunCompact.
        std::int64_t at = zrformat::kHeaderSize;
        for (const ByteRange& r : ranges_) {
            starts_.push_back(at);
            at += r.end - r.begin;
        }
        end_ = at;
    }
    const std::vector<ByteRange>& Ranges() const { return ranges_; }
    // Where the directory goes: right after the last range.
    std::int64_t End() const { return end_; }
    // The old offset must lie inside one of the ranges; one before the first range would give no
    // valid index. Every defined entry of the collection the ranges came from meets this.
    std::int32_t NewOffset(std::int32_t old) const {
        // Finds the first range that begins behind the offset; the one before it holds the offset.
        // For 210 in [100,150) and [200,230) that is index 1, and the result is H+50+10.
        const auto after = std::upper_bound(
            ranges_.begin(), ranges_.end(), std::int64_t{old},
            [](std::int64_t offset, const ByteRange& r) { return offset < r.begin; });
        const auto index = static_cast<std::size_t>(after - ranges_.begin() - 1);
        // The narrowing keeps the value because it lies below End(), which RunCompact has compared
        // with the 32-bit maximum before any offset is mapped.
        return static_cast<std::int32_t>(starts_[index] + (old - ranges_[index].begin));
    }

  private:
    std::vector<ByteRange> ranges_;
    std::vector<std::int64_t> starts_;
    std::int64_t end_ = 0;
};

// The directory with every defined entry's offset moved; entries without data keep theirs.
std::vector<std::uint8_t> NewDirectory(const TzrResourceCollection& collection,
                                       const OffsetMap& map) {
    std::vector<zrformat::EntryFields> entries;
    entries.reserve(static_cast<std::size_t>(collection.Count()));
    for (int i = 0; i < collection.Count(); ++i) {
        const TzrResourceItem& item = collection.Item(i);
        // An entry without data has no range in the map, so its offset must not be looked up
        // there.
        const std::int32_t offset =
            item.IsDefined() ? map.NewOffset(item.ResOffset()) : item.ResOffset();
        entries.push_back({item.ResName(), item.ResType(), offset, item.ResSize()});
    }
    return zrformat::EncodeDirectory(entries);
}

// The order of the writes must match the sums in OffsetMap: header, ranges, directory. Only then
// does the directory start at End(), where the header says it does.
void WriteCompacted(TzrResourceCollection& collection, const OffsetMap& map, TStream& out) {
    const std::vector<std::uint8_t> directory = NewDirectory(collection, map);
    const auto header = zrformat::EncodeHeader(static_cast<std::int32_t>(map.End()));
    out.WriteBuffer(header.data(), header.size());
    TStream& in = *collection.LibraryStream();
    for (const ByteRange& r : map.Ranges()) {
        // The ranges lie apart in the old file, so the source is positioned for each one, while
        // the output simply grows.
        in.SetPosition(r.begin);
        out.CopyFrom(in, r.end - r.begin);
    }
    out.WriteBuffer(directory.data(), directory.size());
}

}  // namespace

int RunCompact(const cli::ParsedArguments& arguments) {
    const std::string lib = ExpectPositionals(arguments, 1)[0];
    TzrResourceCollection collection;
    // Held read-only: the file itself is never written, only replaced.
    RefuseDamage(OpenAsFarAsPossible(collection, lib, true), arguments.Has("force"));
    // Has to come before the ranges are used: WriteCompacted would otherwise try to copy bytes
    // that the file does not hold.
    RefuseEntriesPastTheEnd(collection);
    const OffsetMap map(DataRanges(collection));
    // The header and the entries store offsets in 32 bits. The limit applies to where the
    // directory starts, not to where it ends.
    if (map.End() > std::numeric_limits<std::int32_t>::max()) {
        throw EZrlError("the compacted library would be larger than its format can address");
    }
    // The lambda refers to the collection and the map, and reads the old library through the
    // collection's stream while the new one is written.
    cli::ReplaceFile(lib, [&](TStream& out) { WriteCompacted(collection, map, out); });
    return cli::kExitSuccess;
}

}  // namespace zrl
