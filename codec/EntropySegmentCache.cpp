/*
 * Keeps encoded rows in memory so that an encoder can reuse them when a row's key comes up again.
 * Each row has its own map from key to segment, while a single list orders the segments of all
 * rows by last use. A segment holds its place in that list, so map, list and byte total must
 * change together, which is why single removals go through one helper. Reset must size the cache
 * before any lookup, since row numbers are not checked.
 */
#include "codec/EntropySegmentCache.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "codec/CodecErrors.h"

namespace codec {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Each operation can be undone (the multiplier is odd), so for a given h two different words never
// give the same result. Damage within a single word therefore always changes the checksum.
std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
    h ^= word;
    h *= kMultiplier;
    return h ^ (h >> 29);
}

}  // namespace

std::uint64_t SegmentChecksum(std::span<const std::uint8_t> bytes) {
    // Four lanes of eight bytes, independent of each other, so that the multiplications
    // overlap: a file's kept rows are checked at several bytes a cycle.
    constexpr std::size_t kLanes = 4;
    // The length goes into the first lane because the tail is padded with zeros; otherwise, bytes
    // ending in zeros could match a shorter run.
    std::uint64_t lane[kLanes] = {bytes.size(), 1, 2, 3};
    std::size_t at = 0;
    for (; at + kLanes * 8 <= bytes.size(); at += kLanes * 8) {
        for (std::size_t l = 0; l < kLanes; ++l) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at + 8 * l, sizeof word);
            lane[l] = Mix(lane[l], word);
        }
    }
    std::uint64_t h = lane[0];
    for (std::size_t l = 1; l < kLanes; ++l) {
        h = Mix(h, lane[l]);
    }
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        h = Mix(h, word);
    }
    // The last 0 to 7 bytes. Of 45 bytes, 32 go through the lanes, 8 through the loop above and 5
    // through here.
    std::uint64_t tail = 0;
    if (at < bytes.size()) {
        std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    }
    return Mix(h, tail);
}

RowKey KeyOfRows(int top, int bottom, std::span<const KeyedSurface> surfaces) {
    if (surfaces.size() > kMaxKeyedSurfaces) {
        throw ECodecError("a picture of more than " + std::to_string(kMaxKeyedSurfaces) +
                          " surfaces cannot be keyed by them");
    }
    RowKey key;
    // Slots default to 0, which could be a real finish, so those without a surface are marked as
    // unreached.
    key.finishes.fill(RowKey::kUnreached);
    for (std::size_t s = 0; s < surfaces.size(); ++s) {
        const TRect& area = surfaces[s].area;
        // Both ranges exclude their bottom: for rows 16 to 31 (top 16, bottom 32), an area with
        // Bottom 16 does not reach them.
        if (!IsEmpty(area) && area.Top < bottom && area.Bottom > top) {
            // Any negative finish becomes -1, so it cannot be mistaken for kUnreached, which is
            // -2.
            key.finishes[s] = std::max(surfaces[s].finish, -1);
        }
    }
    return key;
}

std::size_t EntropySegmentCache::KeyHash::operator()(const RowKey& key) const {
    std::uint64_t h = key.generation;
    for (const std::int32_t finish : key.finishes) {
        h = Mix(h, static_cast<std::uint32_t>(finish));
    }
    return static_cast<std::size_t>(h);
}

// Rows and uses are emptied together because they refer to each other. The budget and the count of
// damaged segments carry over.
void EntropySegmentCache::Reset(int rows) {
    rows_.clear();
    rows_.resize(static_cast<std::size_t>(rows));
    uses_.clear();
    bytes_ = 0;
}

const std::vector<std::uint8_t>* EntropySegmentCache::Find(int row, const RowKey& key) {
    Row& kept = rows_[static_cast<std::size_t>(row)];
    const auto found = kept.find(key);
    if (found == kept.end()) {
        return nullptr;
    }
    Segment& segment = found->second;
    if (SegmentChecksum(segment.bytes) != segment.checksum) {
        ++damaged_;
        Drop(kept, found);
        return nullptr;
    }
    // Splicing moves the list node without copying it, so segment.use stays valid.
    uses_.splice(uses_.begin(), uses_, segment.use);
    return &segment.bytes;
}

void EntropySegmentCache::Keep(int row, const RowKey& key, std::span<const std::uint8_t> bytes) {
    Row& kept = rows_[static_cast<std::size_t>(row)];
    // The old segment is dropped first; otherwise its bytes would be counted twice and its entry
    // would linger in the use list.
    if (const auto old = kept.find(key); old != kept.end()) {
        Drop(kept, old);
    }
    uses_.push_front({row, key});
    Segment& segment = kept[key];
    segment.bytes.assign(bytes.begin(), bytes.end());
    segment.checksum = SegmentChecksum(bytes);
    segment.use = uses_.begin();
    bytes_ += bytes.size();
    // The segment just kept stays, even alone over the budget: the next picture needs it most.
    while (bytes_ > budget_ && uses_.size() > 1) {
        // The oldest use can belong to any row, so its holder is looked up. With a budget of 100,
        // keeping 50 bytes beside an older 60 drops the 60.
        const Use& oldest = uses_.back();
        Row& holder = rows_[static_cast<std::size_t>(oldest.row)];
        Drop(holder, holder.find(oldest.key));
    }
}

// The map entry is erased last, because the size and the list position are read from it.
void EntropySegmentCache::Drop(Row& row, Row::iterator segment) {
    bytes_ -= segment->second.bytes.size();
    uses_.erase(segment->second.use);
    row.erase(segment);
}

// Neither checks the checksum nor counts as a use, so a byte changed through it is found by the
// next Find.
std::vector<std::uint8_t>* EntropySegmentCache::KeptBytesForTest(int row, const RowKey& key) {
    Row& kept = rows_[static_cast<std::size_t>(row)];
    const auto found = kept.find(key);
    return found == kept.end() ? nullptr : &found->second.bytes;
}

}  // namespace codec
