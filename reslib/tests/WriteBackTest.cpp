// Closing a writable library after a change writes its directory and header back, in place
// or, when asked, after the end of the file; every other close leaves the file alone.

#include <filesystem>
#include <functional>
#include <limits>

#include "LibraryFileTest.h"
#include "SyncFailure.h"
#include "platform/core/Errors.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/LibraryBytes.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

namespace {

// One directory entry as the tests expect it in the file. The offset counts from the start of the
// file, header included, so the first data byte is at 8.
struct TestEntry {
    std::string name;
    std::string type;
    std::int32_t offset;
    std::int32_t size;
};

// Builds the bytes of a directory: the count, then the entries without gaps. The count is taken
// from the list, so directories whose count doesn't match their entries are put together by hand
// in the tests that need them.
std::string Directory(const std::vector<TestEntry>& entries) {
    std::string dir = Int32(static_cast<std::int32_t>(entries.size()));
    for (const auto& e : entries) {
        dir += Entry(e.name, e.type, e.offset, e.size);
    }
    return dir;
}

const std::string kData = "AAAABBBBBBCCCCCCCCDD";  // bytes 8 to 27
// The header takes 8 bytes and kData 20, so the directory starts right behind them at 28. A change
// to kData's length must be carried over here and into the offsets of kEntries.
constexpr std::int32_t kDirOffset = 28;

// Four resources, two of them with the same name and type; 20 bytes of data, then the
// directory.
const std::vector<TestEntry> kEntries = {
    {"alpha", "bmp", 8, 4},
    {"beta", "txt", 12, 6},
    {"dup", "bmp", 18, 8},
    {"dup", "bmp", 26, 2},
};

// kEntries without the one at index: what a directory holds after that item was freed.
std::vector<TestEntry> EntriesWithout(int index) {
    std::vector<TestEntry> left = kEntries;
    // Works on a copy, so kEntries stays whole for the next case. The others keep their order;
    // index must be from 0 to 3, as nothing here checks it.
    left.erase(left.begin() + index);
    return left;
}

// Header, data and directory lie back to back. With all of kEntries the directory takes 4 + 24 +
// 23 + 22 + 22 = 95 bytes and the file 123.
std::string Library(const std::vector<TestEntry>& entries) {
    return Header(kDirOffset) + kData + Directory(entries);
}

// The original bytes with the new directory laid over them at the old directory offset.
std::string Overlay(std::string original, const std::string& directory) {
    // Grows the bytes only for a directory that ends past the old end. A shorter one leaves the
    // old tail behind it: without "alpha" the directory is 71 bytes and covers 28 to 98, so 99 to
    // 122 keep their old contents.
    if (original.size() < kDirOffset + directory.size()) {
        original.resize(kDirOffset + directory.size());
    }
    original.replace(kDirOffset, directory.size(), directory);
    return original;
}

}  // namespace

class WriteBack : public LibraryFileTest {};

// Delete alone marks the library as modified, so Close writes without a call to SetModified. Each
// of the four items is freed in turn from a freshly written file, which covers the first, the last
// and both of the equally named ones.
TEST_F(WriteBack, FreeingAnItemWritesTheShorterDirectoryAtTheOldOffsetAndKeepsTheLength) {
    for (int freed = 0; freed < static_cast<int>(kEntries.size()); ++freed) {
        const std::string original = Library(kEntries);
        const std::string path = Write(original);
        {
            TzrResourceCollection lib;
            lib.Open(path, false);
            lib.Delete(freed);
            lib.Close();
            EXPECT_FALSE(lib.IsOpen());
        }
        const std::vector<TestEntry> left = EntriesWithout(freed);
        const std::string after = Slurp(path);
        EXPECT_EQ(after.size(), original.size()) << "the file is not truncated";
        EXPECT_EQ(after.substr(0, 8), original.substr(0, 8)) << "the same header";
        EXPECT_EQ(after.substr(kDirOffset, 4), Int32(3)) << "the count one lower";
        // Everything else as it was: the data, and the old directory's tail behind the new one.
        EXPECT_EQ(after, Overlay(original, Directory(left))) << "freed " << freed;
    }
}

// The new name is 45 characters instead of 5, the type "txt" becomes empty and one "dup" entry of
// 22 bytes goes: 123 + 40 - 3 - 22 = 138 bytes, 15 past the old end.
TEST_F(WriteBack, RenamedAndRetypedItemsAreWrittenWithTheirNewTextsEvenPastTheOldEnd) {
    const std::string original = Library(kEntries);
    const std::string path = Write(original);
    {
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Item(0).SetResName("a much longer name than it was before, by far");
        lib.Item(1).SetResType("");
        // Frees the first of the two "dup" items by its index. The one that must remain is told
        // apart only by its offset 26 and size 2. This call also marks the library as modified,
        // which the two renames before it don't do.
        lib.Delete(2);
        lib.Close();
    }
    const std::string expected =
        Overlay(original, Directory({{"a much longer name than it was before, by far", "bmp", 8, 4},
                                     {"beta", "", 12, 6},
                                     {"dup", "bmp", 26, 2}}));
    // Guards the test itself: if the texts were shortened, the directory would no longer pass the
    // old end and the case named in the title would go untested.
    EXPECT_GT(expected.size(), original.size());
    EXPECT_EQ(Slurp(path), expected);
}

TEST_F(WriteBack, AnUnchangedWritableLibraryIsNotWrittenAtAll) {
    // A negative count would be written back as 0, and a directory cut inside the last size
    // would be written back whole, so any write shows in these files.
    const std::string files[] = {
        Library(kEntries),
        Header(kDirOffset) + kData + Int32(-4) + Entry("x", "txt", 8, 1),
        Header(kDirOffset) + kData + Int32(1) + Entry("x", "txt", 8, 1).substr(0, 15),
    };
    for (const std::string& original : files) {
        const std::string path = Write(original);
        TzrResourceCollection lib;
        lib.Open(path, false);
        // The file with the count -4 gives no items, so there is nothing to rename. Where there is
        // one, the rename shows that a changed text alone doesn't mark the library as modified;
        // callers who want it written must call SetModified.
        if (lib.Count() > 0) {
            lib.Item(0).SetResName("renamed only");
        }
        lib.Close();
        EXPECT_EQ(Slurp(path), original);
    }
}

// Freeing items sets the modified mark in a read-only library too, so it is the mode given to
// Open, not the mark, that keeps Close from writing.
TEST_F(WriteBack, AReadOnlyLibraryIsNeverWrittenAlsoAfterItemsWereFreed) {
    const std::string original = Library(kEntries);
    const std::string path = Write(original);
    TzrResourceCollection lib;
    lib.Open(path, true);
    lib.Delete(0);
    // The indexes move up after each Delete, so this second call frees "beta".
    lib.Delete(0);
    EXPECT_TRUE(lib.Modified());
    lib.Close();
    EXPECT_EQ(Slurp(path), original);
}

// Close frees the items, which leaves the modified mark set, and the next Open doesn't clear it.
// One object used for several libraries therefore writes back a later writable one that nobody
// changed.
TEST_F(WriteBack, AfterACloseThatFreedItemsTheNextWritableLibraryIsWrittenBack) {
    const std::string first = Write(Library(kEntries), "first.zrl");
    const std::string same = Library(kEntries);
    const std::string negativeCount = Header(kDirOffset) + kData + Int32(-4);
    TzrResourceCollection lib;
    lib.Open(first, true);
    lib.Close();
    // The rest of the test depends on this mark being carried over, so it stops here if the mark
    // is not set.
    ASSERT_TRUE(lib.Modified());

    lib.Open(Write(same, "same.zrl"), false);
    lib.Close();
    // Equal bytes alone can't tell a write from no write; the file with the negative count below
    // is there to make the write visible.
    EXPECT_EQ(Slurp(Path("same.zrl")), same) << "written back byte for byte as it was read";

    lib.Open(Write(negativeCount, "negative.zrl"), false);
    lib.Close();
    EXPECT_EQ(Slurp(Path("negative.zrl")), Header(kDirOffset) + kData + Int32(0))
        << "this write-back shows: the count it writes is the number of items";
}

// The broken files fail at different points: no valid header, a second entry whose name claims 50
// bytes where 5 follow, a name length of -1, and a directory offset of 4, which lies inside the
// header.
TEST_F(WriteBack, CloseAfterAFailedOpenWritesNothing) {
    const std::string broken[] = {
        "not a library at all, but long enough to be overwritten",
        Header(kDirOffset) + kData + Int32(3) + Entry("x", "txt", 8, 1) + Int32(50) + "short",
        Header(kDirOffset) + kData + Int32(1) + Int32(-1),
        Header(4) + kData + Int32(0),
    };
    const std::string good = Write(Library(kEntries), "good.zrl");
    for (const std::string& original : broken) {
        const std::string path = Write(original);
        TzrResourceCollection lib;
        // Opening and closing a good library first leaves the object with a set mark and a usable
        // directory offset. If Close went by these alone, it would write into the broken file
        // after the failed Open.
        lib.Open(good, true);
        lib.Close();  // Modified, and DirOffset from the good library
        ASSERT_TRUE(lib.Modified());
        EXPECT_ANY_THROW(lib.Open(path, false));
        lib.Close();
        EXPECT_FALSE(lib.IsOpen());
        EXPECT_EQ(Slurp(path), original);
    }
}

TEST_F(WriteBack, AFailedWriteIsAWriteErrorAndTheLibraryStaysOpenWithItsItems) {
    // The rename makes the directory grow past the file's end: count at 28, name 32 to 43,
    // type 44 to 50, offset 51 to 54, size 55 to 58, while the file ends at 52.
    const std::string original = Library({{"a", "txt", 8, 3}});
    // The limits below are worked out from this length and from the name "abcdefgh"; a change to
    // either moves the fields they are meant to hit.
    ASSERT_EQ(original.size(), 52u);
    // Each limit falls inside the field it is named after, so the write breaks off in the middle
    // of it: 40, for example, lies within the name's bytes 32 to 43.
    const struct {
        const char* field;
        rlim_t limit;
    } cases[] = {{"count", 30}, {"name", 40}, {"type", 48}, {"offset", 53}, {"size", 57}};
    for (const auto& c : cases) {
        const std::string path = Write(original);
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Item(0).SetResName("abcdefgh");
        // Needed because the rename doesn't set the mark; without it Close would write nothing and
        // no error would come.
        lib.SetModified(true);
        {
            // The limit holds only for this block, so the second Close below can write the whole
            // directory.
            FileSizeLimit limit(c.limit);
            try {
                lib.Close();
                ADD_FAILURE() << c.field << ": no error";
            } catch (const EWriteError& e) {
                EXPECT_EQ(e.Message(), "Stream write error") << c.field;
            }
        }
        EXPECT_TRUE(lib.IsOpen()) << c.field;
        EXPECT_EQ(lib.FileName(), path);
        ASSERT_EQ(lib.Count(), 1);
        EXPECT_EQ(lib.Item(0).ResName(), "abcdefgh");

        // The failed Close kept the items, the offset and the modified mark, so calling it again
        // is enough to retry. The directory starts at 28 again and covers whatever part the first
        // attempt left there.
        lib.Close();  // with room again
        EXPECT_EQ(Slurp(path), Overlay(original, Directory({{"abcdefgh", "txt", 8, 3}})))
            << c.field;
    }
}

// A library whose directory is not last: the resource "tail" lies right behind it.
class WriteBackBeforeData : public LibraryFileTest {
  protected:
    // Header and "AAAA" end at 12, where the directory starts; the count takes 4 bytes and the two
    // entries 20 and 23. So "tail" starts at 59, with no spare byte between.
    static constexpr std::int32_t kTailOffset = 12 + 4 + 20 + 23;
    static std::string Original() {
        return Header(12) + "AAAA" + Int32(2) + Entry("a", "txt", 8, 4) +
               Entry("tail", "txt", kTailOffset, 8) + "TAILDATA";
    }
};

// One more character already makes the directory end at 60, a byte into "tail". The check must
// come before the first write, as the file has to be unchanged afterwards.
TEST_F(WriteBackBeforeData, ADirectoryThatWouldReachIntoAResourceIsRefusedAndNothingWritten) {
    const struct {
        const char* change;
        std::function<void(TzrResourceCollection&)> make;
    } cases[] = {
        {"a longer name", [](TzrResourceCollection& lib) { lib.Item(0).SetResName("ab"); }},
        {"a longer type", [](TzrResourceCollection& lib) { lib.Item(1).SetResType("text"); }},
        {"an added entry", [](TzrResourceCollection& lib) { lib.Add(); }},
    };
    for (const auto& c : cases) {
        const std::string path = Write(Original());
        TzrResourceCollection lib;
        lib.Open(path, false);
        c.make(lib);
        lib.SetModified(true);
        // Taken after the change, so that the added entry is expected to survive the failed Close
        // as well.
        const int count = lib.Count();
        try {
            lib.Close();
            ADD_FAILURE() << c.change << ": no error";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), "Stream write error") << c.change;
        }
        EXPECT_EQ(Slurp(path), Original()) << c.change << ": nothing written";
        EXPECT_TRUE(lib.IsOpen()) << c.change;
        EXPECT_EQ(lib.Count(), count) << c.change;
        // The library must not only count as open: the data of "tail" can still be reached through
        // it.
        EXPECT_EQ(lib.Item(1).CreateResStream()->Size(), 8) << c.change;
    }
}

// The unchanged directory ends exactly at 59, where "tail" begins, so touching a resource is
// allowed and only overlapping it is refused. The other two cases end earlier, at 58 and 39.
TEST_F(WriteBackBeforeData, ADirectoryThatFitsBeforeTheResourceIsWrittenInPlace) {
    const struct {
        const char* change;
        std::function<void(TzrResourceCollection&)> make;
        std::string directory;
    } cases[] = {
        {"the same directory", [](TzrResourceCollection&) {},
         Int32(2) + Entry("a", "txt", 8, 4) + Entry("tail", "txt", kTailOffset, 8)},
        {"a shorter name", [](TzrResourceCollection& lib) { lib.Item(0).SetResName(""); },
         Int32(2) + Entry("", "txt", 8, 4) + Entry("tail", "txt", kTailOffset, 8)},
        {"a removed entry", [](TzrResourceCollection& lib) { lib.Delete(0); },
         Int32(1) + Entry("tail", "txt", kTailOffset, 8)},
    };
    for (const auto& c : cases) {
        const std::string path = Write(Original());
        {
            TzrResourceCollection lib;
            lib.Open(path, false);
            c.make(lib);
            lib.SetModified(true);
            lib.Close();
        }
        std::string expected = Original();
        // Replaces as many bytes as it puts in, so what follows a shorter directory is expected to
        // stay as it was.
        expected.replace(12, c.directory.size(), c.directory);
        EXPECT_EQ(Slurp(path), expected) << c.change;
        EXPECT_EQ(Slurp(path).substr(kTailOffset), "TAILDATA") << c.change;
    }
}

// An entry that claims the directory's own bytes, and four bytes behind it.
class WriteBackOverDirectory : public LibraryFileTest {
  protected:
    // The count and one entry with two texts of three characters: 4 + (4 + 3 + 4 + 3 + 4 + 4) = 26
    // bytes.
    static constexpr std::int32_t kDirectorySize = 4 + 22;
    static std::string Original() {
        return Header(8) + Int32(1) + Entry("dir", "txt", 8, kDirectorySize + 4) + "XXXX";
    }
};

// The entry covers 8 to 37 and the directory 8 to 33, so they overlap from the start. Bytes the
// directory already held are not counted as a conflict, or such a library could never be written
// back.
TEST_F(WriteBackOverDirectory, TheSameDirectoryIsWrittenAgainInPlace) {
    const std::string path = Write(Original());
    {
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.SetModified(true);
        lib.Close();
    }
    EXPECT_EQ(Slurp(path), Original());
}

TEST_F(WriteBackOverDirectory, ADirectoryThatGrowsIntoTheEntrysOtherBytesIsRefused) {
    const std::string path = Write(Original());
    TzrResourceCollection lib;
    lib.Open(path, false);
    // One more character makes the directory 27 bytes, so it would take byte 34, the first "X",
    // which belongs to the entry but not to the old directory.
    lib.Item(0).SetResName("dirx");
    lib.SetModified(true);
    EXPECT_THROW(lib.Close(), EWriteError);
    EXPECT_EQ(Slurp(path), Original());
    EXPECT_TRUE(lib.IsOpen());
}

TEST_F(WriteBack, ADirectoryMovedToTheEndGoesBehindTheFileAndTheHeaderPointsAtIt) {
    const std::string original = Library(kEntries);
    const std::string path = Write(original);
    {
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Delete(1);
        lib.MoveDirectoryToEnd();
        // The offset changes at once, while the header in the file keeps the old one until Close
        // writes it.
        EXPECT_EQ(lib.DirOffset(), static_cast<std::int32_t>(original.size()));
        lib.Close();
    }
    const std::vector<TestEntry> left = EntriesWithout(1);
    const auto end = static_cast<std::int32_t>(original.size());
    EXPECT_EQ(Slurp(path), Header(end) + original.substr(8) + Directory(left))
        << "the old directory stays behind, unused";
}

TEST_F(WriteBack, AMovedDirectoryIsRefusedWhenAResourceRunsPastTheFile) {
    // Written behind the file, the directory would become part of "x": refused, nothing
    // written, the library open with its items.
    const std::string original = Header(20) + "0123456789AB" + Int32(1) + Entry("x", "bin", 8, 100);
    const std::string path = Write(original);
    TzrResourceCollection lib;
    lib.Open(path, false);
    lib.MoveDirectoryToEnd();
    EXPECT_EQ(lib.DirOffset(), static_cast<std::int32_t>(original.size()));
    lib.SetModified(true);
    EXPECT_THROW(lib.Close(), EWriteError);
    EXPECT_TRUE(lib.IsOpen());
    EXPECT_EQ(lib.Count(), 1);
    EXPECT_EQ(Slurp(path), original);
}

// The header holds the directory's offset as a signed 32-bit number. A file of 2147483647 bytes
// still gives an offset that fits; one byte more doesn't, and the offset must then stay at 8.
TEST_F(WriteBack, ADirectoryCannotMoveWhereTheHeaderCannotPoint) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    const std::string library = Header(8) + Int32(1) + Entry("a", "bin", -1, -1);
    TzrResourceCollection lib;
    // Files of 2 GiB without their bytes (sparse); nothing is changed, so nothing is written.
    const std::string fits = Write(library, "fits.zrl");
    std::filesystem::resize_file(fits, kLargest);
    lib.Open(fits, false);
    lib.MoveDirectoryToEnd();
    EXPECT_EQ(lib.DirOffset(), kLargest);
    lib.Close();
    const std::string beyond = Write(library, "beyond.zrl");
    // Widened before the addition, as adding 1 to the largest std::int32_t would overflow.
    std::filesystem::resize_file(beyond, std::uintmax_t{kLargest} + 1);
    lib.Open(beyond, false);
    EXPECT_THROW(lib.MoveDirectoryToEnd(), EWriteError);
    EXPECT_EQ(lib.DirOffset(), 8);
    lib.Close();

    // Uses the file whose length is allowed, so the error can come only from the read-only mode.
    lib.Open(fits, true);
    try {
        lib.MoveDirectoryToEnd();
        ADD_FAILURE() << "no error";
    } catch (const EzrResStream& e) {
        EXPECT_EQ(e.Message(), "Read only library");
    }
}

TEST_F(WriteBack, AWriteBackThatCannotBeSyncedIsAWriteErrorAndTheLibraryStaysOpen) {
    const std::string original = Library(kEntries);
    // The first push to the disk is the directory's, the second the header's.
    for (const bool moved : {false, true}) {
        for (const int failing : {1, 2}) {
            const std::string path = Write(original);
            TzrResourceCollection lib;
            lib.Open(path, false);
            lib.Delete(0);
            if (moved) {
                lib.MoveDirectoryToEnd();
            }
            syncfailure::FailCall(failing);
            EXPECT_THROW(lib.Close(), EWriteError) << moved << failing;
            // Besides letting the syncs through again, this sets the counter to 0, so the count
            // checked further down belongs to the second Close alone.
            syncfailure::FailCall(0);
            EXPECT_TRUE(lib.IsOpen());
            EXPECT_EQ(lib.Count(), 3);
            // For a moved directory the order is what protects the file: until the new directory
            // is synced, the header must go on pointing at the old one. In place, the old
            // directory has been written over by then.
            if (moved && failing == 1) {
                EXPECT_EQ(Slurp(path).substr(0, 8), original.substr(0, 8))
                    << "the header is not written before the directory is on the disk";
            }
            lib.Close();
            EXPECT_EQ(syncfailure::Calls(), 2) << "the directory, then the header";
            // A second object reads the file afresh, so the count comes from the disk and not from
            // the items still in memory.
            TzrResourceCollection after;
            after.Open(path, true);
            EXPECT_EQ(after.Count(), 3);
        }
    }
}

TEST_F(WriteBack, AMovedDirectoryThatFailsToBeWrittenLeavesTheOldLibraryWhole) {
    const std::string original = Library(kEntries);
    const std::vector<TestEntry> left = EntriesWithout(2);
    // 123 + 73 = 196 bytes. The loop runs through the limits 123 to 195, so the write is cut off
    // at every byte of the new directory, from none of it written to all but the last.
    const std::size_t complete = original.size() + Directory(left).size();
    for (std::size_t limit = original.size(); limit < complete; ++limit) {
        const std::string path = Write(original);
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Delete(2);
        lib.MoveDirectoryToEnd();
        {
            FileSizeLimit fileSize(limit);
            EXPECT_THROW(lib.Close(), EWriteError) << limit;
        }
        EXPECT_EQ(Slurp(path).substr(0, original.size()), original)
            << limit << ": the header and the old directory untouched";
        // The failed attempt left the file limit bytes long. Close places the directory at the end
        // as it is now, not at the offset set by MoveDirectoryToEnd, so with a limit of 130 it
        // starts at 130 and the 7 bytes from 123 on stay unused.
        lib.Close();  // with room again
        EXPECT_EQ(lib.DirOffset(), static_cast<std::int32_t>(limit))
            << "the new attempt goes behind what the failed one left";
        TzrResourceCollection reader;
        reader.Open(path, true);
        EXPECT_EQ(reader.Count(), 3) << limit;
    }
}
