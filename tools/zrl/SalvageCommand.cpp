/*
 * Recovers what a library still holds into a new one. RunSalvage settles the arguments, reads the
 * directory as far as it goes, has Candidates choose the entries worth trying, loads their bytes
 * into memory and writes the new library in one step. A report, one line per finding, grows along
 * the way and is printed near the end. The source is opened read-only, and the target must not
 * exist yet.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reslib/DirectoryScan.h"
#include "reslib/LibraryDamage.h"
#include "reslib/LibraryWriter.h"
#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/FdStream.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/DamagedLibrary.h"
#include "tools/zrl/Escape.h"
#include "tools/zrl/ZrlErrors.h"

namespace fs = std::filesystem;

namespace zrl {

namespace {

// An entry found in one of the file's directories.
struct Candidate {
    zrformat::DirectoryEntry entry;
    std::int64_t directory;  // where the directory that lists it begins
};

// Offset and size count too, and letter case matters: an earlier entry of the same name at another
// place in the file is a different entry and is kept beside the newer one.
bool SameEntry(const zrformat::DirectoryEntry& a, const zrformat::DirectoryEntry& b) {
    return a.name == b.name && a.type == b.type && a.offset == b.offset && a.size == b.size;
}

// The fields are separated by tabs, so name and type are escaped: a raw tab or line break in them
// would split the line.
std::string Line(const std::string& what, const zrformat::DirectoryEntry& entry,
                 const std::string& note) {
    return what + '\t' + EscapeControlBytes(entry.name) + '\t' + EscapeControlBytes(entry.type) +
           '\t' + note + '\n';
}

std::string At(std::int64_t position) {
    return "the directory at byte " + std::to_string(position);
}

// The entries of the header's directory that were read whole, then, when it is damaged,
// those of the last earlier directory that it does not list already. Notes on report what
// could not be read.
std::vector<Candidate> Candidates(TStream& file, const DirectoryReading& reading,
                                  std::string& report) {
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < reading.entries.size(); ++i) {
        // Entries from wholeEntries on were listed but have an incomplete offset or size, so they
        // can only be reported, not read.
        if (i < reading.wholeEntries) {
            candidates.push_back({reading.entries[i], reading.directoryOffset});
        } else {
            report += Line("lost", reading.entries[i], "its offset or size is cut short");
        }
    }
    if (!reading.damage) {
        return candidates;
    }
    // A count cut short says nothing.
    const bool countWhole = reading.damage->at != reading.directoryOffset;
    // Example: a directory at byte 86 counts 2 entries but the file ends at 110, after the first,
    // so 2 - 1 = 1 is reported as unread.
    if (countWhole && reading.count > static_cast<std::int32_t>(reading.entries.size())) {
        report +=
            "unread\t" +
            std::to_string(reading.count - static_cast<std::int32_t>(reading.entries.size())) +
            " entries that " + At(reading.directoryOffset) + " counts\n";
    }
    // The header's directory, as far as it is in the file, is no earlier one.
    const std::int64_t before = std::min<std::int64_t>(reading.directoryOffset, reading.fileSize);
    const std::optional<FoundDirectory> earlier = FindEarlierDirectory(file, before);
    if (!earlier) {
        return candidates;
    }
    // Fixed before the loop appends, so earlier entries are compared only with those from the
    // header's directory, not with each other.
    const std::size_t fromHeader = candidates.size();
    for (const zrformat::DirectoryEntry& entry : earlier->entries) {
        bool known = false;
        for (std::size_t i = 0; i < fromHeader && !known; ++i) {
            known = SameEntry(candidates[i].entry, entry);
        }
        if (!known) {
            candidates.push_back({entry, earlier->offset});
        }
    }
    return candidates;
}

}  // namespace

int RunSalvage(const cli::ParsedArguments& arguments) {
    const std::string lib = ExpectPositionals(arguments, 1)[0];
    const std::optional<std::string> target = arguments.Value("output");
    if (!target) {
        throw cli::EUsageError("no new library named (-o NEW)");
    }
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as existing. A status
    // that cannot be read refuses the target as well. Naming the library itself as target ends
    // here, before it is opened.
    if (fs::symlink_status(*target, error).type() != fs::file_type::not_found) {
        throw EZrlError(*target + " exists; salvage writes a new file only, and leaves " + lib +
                        " as it is");
    }
    TzrResourceCollection collection;
    OpenAsFarAsPossible(collection, lib, true);
    TStream& file = *collection.LibraryStream();
    const DirectoryReading reading = ReadDirectoryAsFarAsPossible(file);
    std::string report;
    const std::vector<Candidate> candidates = Candidates(file, reading, report);
    // Entries that were read but cut short do not stop the run here, so that their "lost" lines
    // still get printed below. An undamaged library with an empty directory passes too and gives
    // an empty new library.
    if (reading.damage && candidates.empty() && reading.entries.empty()) {
        throw ENothingFound("no directory is left in " + lib + " (" + reading.damage->description +
                            "): nothing to recover, nothing written");
    }
    std::vector<LibraryEntry> entries;
    for (const Candidate& c : candidates) {
        const zrformat::DirectoryEntry& e = c.entry;
        LibraryEntry entry{e.name, e.type, {}};
        // An offset or size below 1 means there are no bytes to fetch; the entry is kept, with
        // empty data.
        if (e.offset >= 1 && e.size >= 1) {
            // Added in 64 bits so that a large offset and size cannot wrap round. An entry may end
            // exactly at the file's end; offset 10 with size 100 needs 110 bytes and is lost in a
            // shorter file. The check comes before resize, so a wild size allocates nothing.
            if (std::int64_t{e.offset} + e.size > reading.fileSize) {
                report += Line("lost", e, "runs past the end of the file");
                continue;
            }
            entry.Data.resize(static_cast<std::size_t>(e.size));
            file.SetPosition(e.offset);
            file.ReadBuffer(entry.Data.data(), entry.Data.size());
        }
        report += Line("recovered", e, "from " + At(c.directory));
        entries.push_back(std::move(entry));
    }
    // The report goes out before the throw, since it says why each entry was lost.
    if (reading.damage && entries.empty()) {
        cli::FdStream(1).WriteBuffer(report.data(), report.size());
        throw ENothingFound("no entry of " + lib + " can be recovered; nothing written");
    }
    // Printed only after the file is in place: if writing throws, no "recovered" lines claim a
    // result that does not exist.
    cli::ReplaceFile(*target, [&entries](TStream& out) { WriteLibrary(out, entries); });
    cli::FdStream(1).WriteBuffer(report.data(), report.size());
    return cli::kExitSuccess;
}

}  // namespace zrl
