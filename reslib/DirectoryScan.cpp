/*
 * Searches a library's bytes from the header upwards for directories and keeps the last one that
 * holds together. FindEarlierDirectory moves the position along, and DirectoryAt judges the bytes
 * at each one by its count, its entries and the ranges they claim.
 */
#include "reslib/DirectoryScan.h"

#include <array>

#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

namespace {

constexpr std::int64_t kSmallestEntry = zrformat::EntrySize("", "");

// The directory whose count lies at position, if the bytes there read as one.
std::optional<FoundDirectory> DirectoryAt(TStream& stream, std::int64_t position,
                                          std::int64_t before) {
    stream.SetPosition(position);
    bool whole = false;
    const std::int32_t count = zrformat::ReadCount(stream, &whole);
    const std::int64_t room = stream.Remaining();
    // Bounds the count by what the rest of the stream could hold: at 16 bytes for an entry without
    // texts, 40 bytes left allow at most 2.
    if (!whole || count < 1 || count > room / kSmallestEntry) {
        return std::nullopt;
    }
    FoundDirectory found;
    found.offset = position;
    bool anyDefined = false;
    for (std::int32_t i = 0; i < count; ++i) {
        // The name's length is looked at first: a long one is no name.
        std::array<std::uint8_t, 4> length{};
        const std::int64_t start = stream.Position();
        if (stream.Read(length.data(), length.size()) != length.size() ||
            littleendian::DecodeI32(length) > kLongestScannedName) {
            return std::nullopt;
        }
        // ReadEntry reads the length itself, so the stream goes back. A negative length passes the
        // check above and is left for ReadEntry to stop at.
        stream.SetPosition(start);
        zrformat::DirectoryEntry entry;
        if (zrformat::ReadEntry(stream, entry).stoppedIn != zrformat::EntryField::None ||
            entry.type.size() > static_cast<std::size_t>(kLongestScannedName)) {
            return std::nullopt;
        }
        if (entry.offset >= 1 && entry.size >= 1) {
            if (entry.offset < zrformat::kHeaderSize ||
                std::int64_t{entry.offset} + entry.size > position) {
                return std::nullopt;
            }
            anyDefined = true;
        }
        found.entries.push_back(std::move(entry));
    }
    found.end = stream.Position();
    if (!anyDefined || found.end > before) {
        return std::nullopt;
    }
    return found;
}

}  // namespace

std::optional<FoundDirectory> FindEarlierDirectory(TStream& stream, std::int64_t before) {
    const std::int64_t saved = stream.Position();
    std::optional<FoundDirectory> last;
    try {
        std::int64_t position = zrformat::kHeaderSize;
        while (position + zrformat::kCountSize + kSmallestEntry <= before) {
            if (auto found = DirectoryAt(stream, position, before)) {
                // The end is taken before found is moved from. It lies past position, so the loop
                // moves on.
                position = found->end;
                last = std::move(found);
            } else {
                ++position;
            }
        }
    } catch (...) {
        stream.SetPosition(saved);
        throw;
    }
    stream.SetPosition(saved);
    return last;
}
