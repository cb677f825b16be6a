// Opening libraries, looking resources up in them and writing a changed directory back, at
// 100, 10 000 and 100 000 entries. Beside each measured operation stands its yardstick: Open
// beside parsing the same directory bytes from memory, the indexed FindResource beside the
// plain linear scan that upper-cases every visited entry anew, and Close after one change
// beside Open.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/RunFolder.h"
#include "platform/core/AnsiUpperCase.h"
#include "platform/core/FileStream.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/MemoryStream.h"
#include "reslib/LibraryFormat.h"
#include "reslib/LibraryWriter.h"
#include "reslib/ResourceCollection.h"

namespace {

std::string NameOf(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Texture_%06d_oak", i);
    return name;
}

// Library files of a given entry count, written once into a temporary folder that goes
// when the program ends.
class Libraries {
  public:
    const std::string& Path(int entries) {
        auto found = paths_.find(entries);
        if (found != paths_.end()) {
            return found->second;
        }
        std::vector<LibraryEntry> contents;
        contents.reserve(static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i) {
            contents.push_back({NameOf(i), i % 2 == 0 ? "bmp" : "jpg", {1, 2, 3, 4}});
        }
        const std::string path = (folder_ / ("lib" + std::to_string(entries) + ".zrl")).string();
        TFileStream file(path, TFileMode::Create);
        WriteLibrary(file, contents);
        return paths_.emplace(entries, path).first->second;
    }

  private:
    RunFolder folder_{"bench-reslib"};
    std::map<int, std::string> paths_;
};

Libraries& TheLibraries() {
    static Libraries libraries;
    return libraries;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    TFileStream file(path, TFileMode::OpenRead);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    file.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

// The lookups every FindResource benchmark makes: entries spread over the whole directory,
// asked for in other letter case than stored.
std::vector<std::pair<std::string, std::string>> Queries(int entries) {
    std::vector<std::pair<std::string, std::string>> queries;
    for (int k = 0; k < 64; ++k) {
        const int i = static_cast<int>((static_cast<long long>(entries) * k) / 64);
        queries.emplace_back(AnsiUpperCase(NameOf(i)), i % 2 == 0 ? "BMP" : "Jpg");
    }
    return queries;
}

// The lookup without an index: the first entry in directory order whose upper-cased name,
// and then type, equal the upper-cased query.
TzrResourceItem* ScanFor(const TzrResourceCollection& lib, std::string_view name,
                         std::string_view type) {
    const std::string upperName = AnsiUpperCase(name);
    const std::string upperType = AnsiUpperCase(type);
    for (int i = 0; i < lib.Count(); ++i) {
        TzrResourceItem& item = lib.Item(i);
        if (AnsiUpperCase(item.ResName()) == upperName &&
            AnsiUpperCase(item.ResType()) == upperType) {
            return &item;
        }
    }
    return nullptr;
}

void BM_Open(benchmark::State& state) {
    const std::string& path = TheLibraries().Path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TzrResourceCollection lib;
        lib.Open(path, true);
        benchmark::DoNotOptimize(lib.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What Open does after the file is open, on the same bytes held in memory: header, count,
// one item per entry read through the item's own LoadFromStream, and the items freed.
void BM_ParseFromMemory(benchmark::State& state) {
    const std::string& path = TheLibraries().Path(static_cast<int>(state.range(0)));
    TMemoryStream bytes(FileBytes(path));
    for (auto _ : state) {
        TzrResourceCollection lib;
        bytes.SetPosition(0);
        const std::int32_t magic = littleendian::ReadI32Partial(bytes, 0);
        const std::int32_t directoryOffset = littleendian::ReadI32Partial(bytes, 0);
        if (static_cast<std::uint32_t>(magic) != zrformat::kMagic) {
            state.SkipWithError("not a library");
            break;
        }
        bytes.SetPosition(directoryOffset);
        const std::int32_t count = littleendian::ReadI32Partial(bytes, 0);
        for (std::int32_t i = 0; i < count; ++i) {
            lib.Add().LoadFromStream(bytes);
        }
        benchmark::DoNotOptimize(lib.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The library of the benchmark's entry count, opened read-only, asked the queries in turn
// by find(lib, name, type).
template <typename Find>
void LookUp(benchmark::State& state, Find find) {
    const int entries = static_cast<int>(state.range(0));
    TzrResourceCollection lib;
    lib.Open(TheLibraries().Path(entries), true);
    const auto queries = Queries(entries);
    find(lib, queries[0].first, queries[0].second);  // builds the index, if there is one
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [name, type] = queries[k++ % queries.size()];
        TzrResourceItem* found = find(lib, name, type);
        benchmark::DoNotOptimize(found);
    }
}

void BM_FindResourceIndexed(benchmark::State& state) {
    LookUp(state, [](const TzrResourceCollection& lib, std::string_view name,
                     std::string_view type) { return lib.FindResource(name, type); });
}

void BM_FindResourceScan(benchmark::State& state) {
    LookUp(state, ScanFor);
}

// The first lookup after a change pays for rebuilding the index.
void BM_FindResourceAfterRename(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    TzrResourceCollection lib;
    lib.Open(TheLibraries().Path(entries), true);
    const auto queries = Queries(entries);
    std::size_t k = 0;
    for (auto _ : state) {
        lib.Item(0).SetResName(NameOf(0));
        const auto& [name, type] = queries[k++ % queries.size()];
        benchmark::DoNotOptimize(lib.FindResource(name, type));
    }
}

// A fresh copy of a library, on the disk, so that a write-back's push to the disk carries
// only what the write-back itself wrote.
void CopyToDisk(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    const int fd = ::open(to.c_str(), O_RDWR | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

// Close of a writable library after one item was freed: the directory written back in
// place (moved = 0), or after the end of the file as zrl remove does (moved = 1). Open,
// the change and the fresh copy of the file are outside the timing.
void BM_CloseAfterOneChange(benchmark::State& state) {
    const std::string& original = TheLibraries().Path(static_cast<int>(state.range(0)));
    const std::string path = original + ".changed";
    const bool moved = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        CopyToDisk(original, path);
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Delete(0);
        if (moved) {
            lib.MoveDirectoryToEnd();
        }
        state.ResumeTiming();
        lib.Close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_Open)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloseAfterOneChange)
    ->ArgNames({"entries", "moved"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseFromMemory)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindResourceIndexed)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FindResourceScan)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FindResourceAfterRename)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
