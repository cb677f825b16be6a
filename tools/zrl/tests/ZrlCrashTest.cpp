// zrl remove and zrl compact stopped (SIGKILL) at every call that changes a file, before it
// or half-way through a long write: the library then holds exactly its old entries or its
// new ones, and zrl check finds no problem.

#include <cstdio>
#include <functional>

#include "ZrlProgramTest.h"
#include "platform/core/FileStream.h"
#include "reslib/LibraryWriter.h"
#include "reslib/ResourceCollection.h"

namespace {

// Name, type and bytes of each entry ("-" for an entry without data).
using Listing = std::vector<std::string>;

Listing EntriesOf(const std::string& path) {
    TzrResourceCollection lib;
    lib.Open(path, true);
    Listing entries;
    for (int i = 0; i < lib.Count(); ++i) {
        TzrResourceItem& item = lib.Item(i);
        std::string bytes = "-";
        if (item.IsDefined()) {
            const auto stream = item.CreateResStream();
            bytes.assign(stream->Bytes().begin(), stream->Bytes().end());
        }
        entries.push_back(item.ResName() + "|" + item.ResType() + "|" + bytes);
    }
    return entries;
}

// 300 entries, so that the directory (about 8 KB) takes more than one page and a stop can
// cut its write in two.
std::vector<LibraryEntry> Contents() {
    std::vector<LibraryEntry> contents;
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "res%03d", i);
        const std::string bytes(static_cast<std::size_t>(1 + i % 13),
                                static_cast<char>('a' + i % 26));
        contents.push_back({name, "txt", {bytes.begin(), bytes.end()}});
    }
    return contents;
}

}  // namespace

class ZrlCrash : public ZrlProgramTest {
  protected:
    void WriteLibrary() const {
        TFileStream file(Path("lib.zrl"), TFileMode::Create);
        ::WriteLibrary(file, Contents());
    }

    ProgramResult RunStopped(const std::vector<std::string>& arguments, int at,
                             const std::string& how) const {
        return RunZrlProgram(arguments, dir_.string(),
                             {"LD_PRELOAD=" KILL_SHIM, "ZRL_KILL_AT=" + std::to_string(at),
                              "ZRL_KILL_HOW=" + how, "ASAN_OPTIONS=verify_asan_link_order=0"});
    }

    // Stops the command at every changing call in turn, from the first until it runs to the
    // end; prepare makes the library anew before each run. After each stop the library
    // lists before or after, and check exits 0; both are seen.
    void StopEverywhere(const std::vector<std::string>& command,
                        const std::function<void()>& prepare, const Listing& before,
                        const Listing& after) {
        for (const std::string how : {"before", "partial"}) {
            int stopsBefore = 0;
            int stopsAfter = 0;
            int leftovers = 0;  // stops that left a file beside the library
            bool finished = false;
            for (int at = 1; at < 100 && !finished; ++at) {
                prepare();
                const ProgramResult r = RunStopped(command, at, how);
                finished = r.status == 0;
                ASSERT_TRUE(finished || r.status == -1) << how << " " << at << ": " << Describe(r);
                const Listing now = EntriesOf(Path("lib.zrl"));
                if (now == before && !finished) {
                    ++stopsBefore;
                } else if (now == after) {
                    stopsAfter += finished ? 0 : 1;
                } else {
                    FAIL() << how << " " << at << ": neither the old entries nor the new ones ("
                           << now.size() << " entries)";
                }
                if (Files() != std::vector<std::string>{"lib.zrl"}) {
                    ++leftovers;
                    for (const std::string& name : Files()) {
                        if (name != "lib.zrl") {
                            std::filesystem::remove(Path(name));
                        }
                    }
                }
                const ProgramResult check = Run({"check", "lib.zrl"});
                EXPECT_EQ(check.status, 0) << how << " " << at << ": " << Describe(check);
            }
            EXPECT_TRUE(finished) << how;
            EXPECT_LE(leftovers, 1) << how << ": only a stop right before the rename";
            EXPECT_GT(stopsBefore, 0) << how;
            if (before != after) {
                EXPECT_GT(stopsAfter, 0) << how << ": a stop after the switch";
            }
        }
    }

    void PrepareFresh() const { WriteLibrary(); }
    // A library with unused space: one remove leaves the old directory behind.
    void PrepareWithUnusedSpace() const {
        WriteLibrary();
        const ProgramResult r = Run({"remove", "lib.zrl", "res100", "txt"});
        ASSERT_EQ(r.status, 0) << Describe(r);
    }
};

TEST_F(ZrlCrash, RemoveStoppedAnywhereLeavesTheOldOrTheNewLibrary) {
    WriteLibrary();
    const Listing before = EntriesOf(Path("lib.zrl"));
    Listing after = before;
    after.erase(after.begin() + 150);
    StopEverywhere(
        {"remove", "lib.zrl", "res150", "txt"}, [this] { PrepareFresh(); }, before, after);
}

TEST_F(ZrlCrash, CompactStoppedAnywhereLeavesTheLibraryWhole) {
    PrepareWithUnusedSpace();
    const Listing entries = EntriesOf(Path("lib.zrl"));
    StopEverywhere(
        {"compact", "lib.zrl"}, [this] { PrepareWithUnusedSpace(); }, entries, entries);
}

TEST_F(ZrlCrash, ARemoveWhoseWriteBackFailsReportsItAndLeavesTheOldLibrary) {
    // The directory's write, then its push to the disk, fail once: the run reports it, and
    // nothing tries again behind its back (a second write-back would switch the header).
    for (const int at : {1, 2}) {
        WriteLibrary();
        const Listing before = EntriesOf(Path("lib.zrl"));
        const ProgramResult r = RunStopped({"remove", "lib.zrl", "res150", "txt"}, at, "fail");
        EXPECT_EQ(r.status, 2) << at << ": " << Describe(r);
        EXPECT_EQ(r.err, "zrl: Stream write error\n") << at;
        EXPECT_EQ(EntriesOf(Path("lib.zrl")), before) << at;
    }
}
