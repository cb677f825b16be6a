/*
 * Reads a library's directory entry by entry and describes the first place where it breaks off,
 * keeping what was read up to there. Read checks the header and the count, then hands over to
 * ReadEntries, and both fill one DirectoryReading. Damage is recorded in that result, while a
 * stream that does not even have a usable header raises EzrNoResStream. The public functions put
 * the stream's position back either way.
 */
#include "reslib/LibraryDamage.h"

#include <algorithm>
#include <array>

#include "platform/core/Stream.h"
#include "reslib/ResLibErrors.h"

namespace {

const char* NameOf(zrformat::EntryField field) {
    switch (field) {
        case zrformat::EntryField::Name:
            return "name";
        case zrformat::EntryField::Type:
            return "type";
        case zrformat::EntryField::Offset:
            return "offset";
        case zrformat::EntryField::Size:
            return "size";
        case zrformat::EntryField::None:
            break;
    }
    return "";
}

// Where a field of the entry that begins at start lies, given the texts read before it.
std::int64_t FieldStart(std::int64_t start, const zrformat::DirectoryEntry& entry,
                        zrformat::EntryField field) {
    switch (field) {
        case zrformat::EntryField::Type:
            // Texts are stored behind a 4-byte length, and the two numbers take the last 8 bytes.
            // For an entry at byte 100 with a name of 2 and a type of 3 characters, 21 bytes in
            // all, the type begins at 106, the offset at 113 and the size at 117.
            return start + 4 + static_cast<std::int64_t>(entry.name.size());
        case zrformat::EntryField::Offset:
            return zrformat::EntrySize(entry.name, entry.type) - 8 + start;
        case zrformat::EntryField::Size:
            return zrformat::EntrySize(entry.name, entry.type) - 4 + start;
        case zrformat::EntryField::Name:
        case zrformat::EntryField::None:
            break;
    }
    return start;
}

// Reads count entries after the count; records the first damage.
void ReadEntries(TStream& stream, DirectoryReading& reading) {
    const std::string directory =
        " of the directory at byte " + std::to_string(reading.directoryOffset) + ", which counts " +
        std::to_string(reading.count) + (reading.count == 1 ? " entry" : " entries");
    for (std::int32_t i = 0; i < reading.count; ++i) {
        const std::int64_t start = stream.Position();
        zrformat::DirectoryEntry entry;
        const zrformat::EntryRead read = zrformat::ReadEntry(stream, entry);
        if (read.stoppedIn == zrformat::EntryField::None) {
            reading.entries.push_back(std::move(entry));
            // Counts complete entries only, so entries can end up one longer than this when the
            // last was cut in its numbers.
            reading.wholeEntries = reading.entries.size();
            continue;
        }
        const std::int64_t at = FieldStart(start, entry, read.stoppedIn);
        const std::string field = std::string("the ") + NameOf(read.stoppedIn) + " of entry " +
                                  std::to_string(i) + " at byte " + std::to_string(at);
        if (read.negativeLength) {
            reading.damage =
                LibraryDamage{at, "the length of " + field +
                                      directory.substr(0, directory.find(',')) + " is negative"};
        } else {
            reading.damage =
                LibraryDamage{at, "the file ends at byte " + std::to_string(reading.fileSize) +
                                      ", inside " + field + directory};
        }
        // An entry cut in its numbers is still one the collection lists, undefined.
        if (read.stoppedIn == zrformat::EntryField::Offset ||
            read.stoppedIn == zrformat::EntryField::Size) {
            reading.entries.push_back(std::move(entry));
        }
        return;
    }
    // Reached only when no entry broke off, so the end is left unset for a damaged directory.
    reading.directoryEnd = stream.Position();
}

void Read(TStream& stream, DirectoryReading& reading) {
    stream.SetPosition(0);
    reading.fileSize = stream.Size();
    std::array<std::uint8_t, zrformat::kHeaderSize> header{};
    if (stream.Read(header.data(), header.size()) != header.size()) {
        throw EzrNoResStream();
    }
    reading.directoryOffset = zrformat::DirectoryOffsetOf(header);
    // A header that is too short or holds a negative offset is refused with an exception; from
    // here on, problems are recorded as damage instead.
    if (reading.directoryOffset < 0) {
        throw EzrNoResStream();
    }
    if (reading.directoryOffset >= reading.fileSize) {
        reading.damage = LibraryDamage{
            reading.directoryOffset,
            "the header points at a directory at byte " + std::to_string(reading.directoryOffset) +
                ", but the file ends at byte " + std::to_string(reading.fileSize)};
        return;
    }
    stream.SetPosition(reading.directoryOffset);
    bool whole = false;
    reading.count = zrformat::ReadCount(stream, &whole);
    if (!whole) {
        reading.damage = LibraryDamage{reading.directoryOffset,
                                       "the file ends at byte " + std::to_string(reading.fileSize) +
                                           ", inside the count of the directory at byte " +
                                           std::to_string(reading.directoryOffset)};
        return;
    }
    // Every entry takes at least 16 bytes, so the file bounds what is worth reserving.
    reading.entries.reserve(static_cast<std::size_t>(
        std::clamp<std::int64_t>(reading.count, 0, stream.Remaining() / 16)));
    ReadEntries(stream, reading);
}

}  // namespace

DirectoryReading ReadDirectoryAsFarAsPossible(TStream& stream) {
    const std::int64_t position = stream.Position();
    DirectoryReading reading;
    try {
        Read(stream, reading);
    } catch (...) {
        stream.SetPosition(position);
        throw;
    }
    stream.SetPosition(position);
    return reading;
}

std::optional<LibraryDamage> FindLibraryDamage(TStream& stream) {
    return ReadDirectoryAsFarAsPossible(stream).damage;
}
