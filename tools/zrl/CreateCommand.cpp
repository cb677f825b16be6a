#include <array>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/core/FileStream.h"
#include "platform/core/LittleEndian.h"
#include "reslib/LibraryFormat.h"
#include "reslib/LibraryWriter.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/CreateSources.h"
#include "tools/zrl/ZrlErrors.h"

namespace fs = std::filesystem;

namespace zrl {

namespace {

constexpr std::int64_t kLargestLibrary = std::numeric_limits<std::int32_t>::max();

// Only a library, or an empty file, may be replaced: anything else named by mistake in the
// place of LIB (a picture, a document) is kept. A library another program of ours holds
// is refused by the file stream itself.
void CheckReplaceable(const std::string& lib) {
    std::error_code error;
    if (!fs::exists(lib, error) || !fs::is_regular_file(lib, error) ||
        fs::file_size(lib, error) == 0) {
        return;  // anything else is judged when the new file is put in its place
    }
    TFileStream existing(lib, TFileMode::OpenRead);
    std::array<std::uint8_t, 4> magic{};
    const std::size_t got = existing.Read(magic.data(), magic.size());
    if (got != magic.size() || littleendian::DecodeU32(magic) != zrformat::kMagic) {
        throw EZrlError(lib + " exists and is not a resource library; left as it is");
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// The command line's entries in order, the files of each --dir where it stands.
std::vector<SourceFile> CollectSources(const cli::ParsedArguments& arguments, std::string& lib) {
    std::optional<std::string> libName;
    std::vector<SourceFile> sources;
    for (const cli::Argument& a : arguments.Items()) {
        if (a.option.empty() && !libName) {
            libName = a.value;
        } else if (a.option.empty()) {
            sources.push_back(ParseSourceEntry(a.value));
        } else if (a.option == "dir") {
            for (SourceFile& file : SourcesOfFolder(a.value)) {
                // The library being replaced is no resource of the new one.
                if (!libName || !SameFile(file.path, *libName)) {
                    sources.push_back(std::move(file));
                }
            }
        }
    }
    if (!libName) {
        throw cli::EUsageError("no library named");
    }
    lib = *libName;
    return sources;
}

std::int64_t DirectorySize(const std::vector<SourceFile>& sources) {
    std::int64_t size = 4;
    for (const SourceFile& s : sources) {
        size += zrformat::EntrySize(s.name, s.type);
    }
    return size;
}

// Reads every source whole; the total is checked file by file before it is read, so an
// input too large for the format is refused before memory is spent on it.
std::vector<LibraryEntry> ReadSources(const std::vector<SourceFile>& sources) {
    std::int64_t total = zrformat::kHeaderSize + DirectorySize(sources);
    std::vector<LibraryEntry> entries;
    entries.reserve(sources.size());
    for (const SourceFile& source : sources) {
        TFileStream file(source.path, TFileMode::OpenRead);
        const std::int64_t size = file.Size();
        total += size;
        if (total > kLargestLibrary) {
            throw EZrlError("the library would be larger than " + std::to_string(kLargestLibrary) +
                            " bytes, the most its format can address");
        }
        LibraryEntry entry{source.name, source.type,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(size))};
        file.ReadBuffer(entry.Data.data(), entry.Data.size());
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

int RunCreate(const cli::ParsedArguments& arguments) {
    std::string lib;
    const std::vector<SourceFile> sources = CollectSources(arguments, lib);
    CheckReplaceable(lib);
    const std::vector<LibraryEntry> entries = ReadSources(sources);
    cli::ReplaceFile(lib, [&entries](TStream& out) { WriteLibrary(out, entries); });
    return cli::kExitSuccess;
}

}  // namespace zrl
