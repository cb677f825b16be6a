#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reslib/LibraryFormat.h"

class TStream;

// A directory found in a library file by looking at its bytes, not through its header.
struct FoundDirectory {
    std::int64_t offset = 0;  // where its count lies
    std::int64_t end = 0;     // just past its last entry
    std::vector<zrformat::DirectoryEntry> entries;
};

// The longest name a directory found by the scan may hold: longer ones are taken for bytes
// of something else, so that the scan never copies large runs of the file.
constexpr std::int32_t kLongestScannedName = 64 * 1024;

// The last whole directory that begins before `before` in the library in stream, as an
// earlier write-back moved to the end of the file left it behind: a count of at least 1,
// then that many entries read whole, with no name longer than kLongestScannedName, at
// least one of them defined, and the bytes of every defined one lying between the header
// and the directory (a directory is written behind the resources it lists). Positions
// inside a directory found are not looked at again, so a run of entries inside a larger
// directory is not taken for one of its own. Returns none when no such directory is
// there. The stream's position is put back; its own errors pass.
//
// Costs one attempt to read a count at every byte position, and a directory's worth of
// reading where one begins; bytes of resources may by chance read as a directory (then
// one of the wrong entries is found), which the caller reports rather than trusts.
std::optional<FoundDirectory> FindEarlierDirectory(TStream& stream, std::int64_t before);
