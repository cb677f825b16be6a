#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reslib/LibraryFormat.h"

class TStream;

// What makes a library file damaged: its header points at or past the end of the file, or
// the file ends inside its directory (inside the count, or inside an entry's name, type,
// offset or size), or an entry's text has a negative length. Such a file opens in the
// collection as far as it can be read (an empty library when the count is missing, or an
// EReadError at a text), so a tool that judged it by what it lists, or rewrote it, would
// lose entries that are still in the file. A count of 0 is no damage; neither is an entry
// whose bytes run past the end of the file (its directory is whole: check reports the
// entry, and removing it mends the library).
struct LibraryDamage {
    std::int64_t at = 0;  // the position of the damaged part: the directory, or the field
    // One line naming it: "the header points at a directory at byte D, but the file ends
    // at byte S", "the file ends at byte S, inside the count of the directory at byte D",
    // "the file ends at byte S, inside the FIELD of entry K at byte P of the directory at
    // byte D, which counts C entries" (FIELD: name, type, offset or size), or "the length
    // of the FIELD of entry K at byte P of the directory at byte D is negative".
    std::string description;
};

// A library's header and directory as far as the file holds them.
struct DirectoryReading {
    std::int64_t fileSize = 0;
    std::int32_t directoryOffset = -1;  // from the header
    std::int32_t count = 0;             // as the collection reads it (0 when none was there)
    // The entries read in directory order, as the collection reads them: every field whole,
    // but for the last one when the damage is in its offset or size (then negative, or with
    // only its low-order bytes read).
    std::vector<zrformat::DirectoryEntry> entries;
    std::size_t wholeEntries = 0;    // the first wholeEntries of entries were read whole
    std::int64_t directoryEnd = -1;  // just past the directory's last byte, when undamaged
    std::optional<LibraryDamage> damage;
};

// Reads the header and the directory of the library in stream (its position is put back
// afterwards) without ever failing on a file that ends early: where the collection would
// read an empty library or fail with EReadError, the reading names the damage instead.
// Errors: EzrNoResStream for a file the collection refuses as no library (shorter than the
// header, other magic bytes, a directory offset inside the header); the stream's own
// errors pass. Memory: texts are refused before reserving when the file cannot hold them.
DirectoryReading ReadDirectoryAsFarAsPossible(TStream& stream);

// The damage ReadDirectoryAsFarAsPossible finds, or none; same errors.
std::optional<LibraryDamage> FindLibraryDamage(TStream& stream);
