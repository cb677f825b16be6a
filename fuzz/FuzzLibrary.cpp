// Any bytes opened as a resource library: the directory is read or refused with one of the
// library's or the platform's errors, every entry's ResObject is decoded or refused the same
// way, lookups find what the directory holds, and a write-back keeps the directory as it
// was read. Anything else (a crash, a sanitizer report, another exception) is a fault.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnsiUpperCase.h"
#include "platform/core/Errors.h"
#include "platform/core/Exception.h"
#include "reslib/DirectoryScan.h"
#include "reslib/LibraryDamage.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/ListedEntries.h"

namespace {

// One file in memory, refilled for every input; the collection opens it by a name like any
// other file.
class MemoryFile {
  public:
    MemoryFile() : fd_(::memfd_create("library", MFD_CLOEXEC)) {
        if (fd_ < 0) {
            std::abort();
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    void Fill(const std::uint8_t* data, std::size_t size) {
        if (::ftruncate(fd_, 0) != 0 ||
            (size > 0 && ::pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))) {
            std::abort();
        }
    }
    const std::string& Path() const { return path_; }

  private:
    int fd_;
    std::string path_;
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The lookup of an entry's own name and type finds the first entry in directory order that
// equals it, letter case aside: that one or an earlier one.
void CheckLookup(const TzrResourceCollection& lib, int index) {
    const TzrResourceItem& item = lib.Item(index);
    const std::string name = AnsiUpperCase(item.ResName());
    const std::string type = AnsiUpperCase(item.ResType());
    const TzrResourceItem* first = nullptr;
    for (int i = 0; i <= index && first == nullptr; ++i) {
        const TzrResourceItem& candidate = lib.Item(i);
        if (AnsiUpperCase(candidate.ResName()) == name &&
            AnsiUpperCase(candidate.ResType()) == type) {
            first = &candidate;
        }
    }
    Check(lib.FindResource(item.ResName(), item.ResType()) == first);
}

// Lookups are checked for the first entries only: the scan above costs the square of the
// count.
constexpr int kCheckedLookups = 64;

// The reading that never fails on a short file reads what the collection reads: every item
// but the one the collection stopped in, if it stopped; it names damage exactly when the
// collection stopped or the directory is missing or cut. The scan for earlier directories
// finds whole ones behind the resources they list, or none.
void CheckDamageReading(TzrResourceCollection& lib, bool stopped) {
    TStream& stream = *lib.LibraryStream();
    const DirectoryReading reading = ReadDirectoryAsFarAsPossible(stream);
    const std::size_t read = static_cast<std::size_t>(lib.Count()) - (stopped ? 1 : 0);
    Check(reading.entries.size() == read);
    for (std::size_t i = 0; i < read; ++i) {
        const TzrResourceItem& item = lib.Item(static_cast<int>(i));
        const zrformat::DirectoryEntry& e = reading.entries[i];
        Check(e.name == item.ResName() && e.type == item.ResType() &&
              e.offset == item.ResOffset() && e.size == item.ResSize());
    }
    Check(!stopped || reading.damage.has_value());
    const std::optional<FoundDirectory> found = FindEarlierDirectory(stream, reading.fileSize);
    Check(!found || (found->offset >= zrformat::kHeaderSize && found->end <= reading.fileSize &&
                     !found->entries.empty()));
}

// Opens the library read-only and reads everything; returns its entries, or false when the
// directory could not be read.
bool ReadEverything(const std::string& path, std::vector<ListedEntry>& entries) {
    TzrResourceCollection lib;
    bool opened = true;
    try {
        lib.Open(path, true);
        CheckDamageReading(lib, false);
    } catch (const EReadError&) {
        opened = false;  // the items read before the error are still there: use them too
        CheckDamageReading(lib, true);
    } catch (const Exception&) {
        opened = false;
    }
    for (int i = 0; i < lib.Count(); ++i) {
        if (i < kCheckedLookups) {
            CheckLookup(lib, i);
        }
        try {
            lib.Item(i).ResObject();
        } catch (const Exception&) {
            Check(lib.Item(i).KeptObject() == nullptr);
        }
    }
    entries = EntriesOf(lib);
    return opened;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    file.Fill(data, size);
    std::vector<ListedEntry> entries;
    if (!ReadEverything(file.Path(), entries)) {
        return 0;
    }
    // A collection that freed items before writes the directory back on Close even when
    // nothing changed, or refuses to; read again, it must be the directory that was there.
    {
        TzrResourceCollection writer;
        writer.SetModified(true);
        writer.Open(file.Path(), false);
        try {
            writer.Close();
        } catch (const EWriteError&) {
            // Refused before anything was written: the directory, grown by fields the file
            // cut short, would reach into bytes an entry claims.
        }
    }
    TzrResourceCollection again;
    again.Open(file.Path(), true);
    Check(EntriesOf(again) == entries);
    return 0;
}
