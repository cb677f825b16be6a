// Closing a writable library after a change writes its directory and header back in place;
// every other close leaves the file alone.

#include <sys/resource.h>

#include <csignal>

#include "LibraryFileTest.h"
#include "platform/core/Errors.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/LibraryBytes.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

namespace {

struct TestEntry {
    std::string name;
    std::string type;
    std::int32_t offset;
    std::int32_t size;
};

std::string Directory(const std::vector<TestEntry>& entries) {
    std::string dir = Int32(static_cast<std::int32_t>(entries.size()));
    for (const auto& e : entries) {
        dir += Entry(e.name, e.type, e.offset, e.size);
    }
    return dir;
}

const std::string kData = "AAAABBBBBBCCCCCCCCDD";  // bytes 8 to 27
constexpr std::int32_t kDirOffset = 28;

// Four resources, two of them with the same name and type; 20 bytes of data, then the
// directory.
const std::vector<TestEntry> kEntries = {
    {"alpha", "bmp", 8, 4},
    {"beta", "txt", 12, 6},
    {"dup", "bmp", 18, 8},
    {"dup", "bmp", 26, 2},
};

std::string Library(const std::vector<TestEntry>& entries) {
    return Header(kDirOffset) + kData + Directory(entries);
}

// The original bytes with the new directory laid over them at the old directory offset.
std::string Overlay(std::string original, const std::string& directory) {
    if (original.size() < kDirOffset + directory.size()) {
        original.resize(kDirOffset + directory.size());
    }
    original.replace(kDirOffset, directory.size(), directory);
    return original;
}

// Lowers the largest file size this process may write, so that writes past it fail the way
// they do on a full disk; restored when it goes.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace

class WriteBack : public LibraryFileTest {};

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
        std::vector<TestEntry> left = kEntries;
        left.erase(left.begin() + freed);
        const std::string after = Slurp(path);
        EXPECT_EQ(after.size(), original.size()) << "the file is not truncated";
        EXPECT_EQ(after.substr(0, 8), original.substr(0, 8)) << "the same header";
        EXPECT_EQ(after.substr(kDirOffset, 4), Int32(3)) << "the count one lower";
        // Everything else as it was: the data, and the old directory's tail behind the new one.
        EXPECT_EQ(after, Overlay(original, Directory(left))) << "freed " << freed;
    }
}

TEST_F(WriteBack, RenamedAndRetypedItemsAreWrittenWithTheirNewTextsEvenPastTheOldEnd) {
    const std::string original = Library(kEntries);
    const std::string path = Write(original);
    {
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Item(0).SetResName("a much longer name than it was before, by far");
        lib.Item(1).SetResType("");
        lib.Delete(2);
        lib.Close();
    }
    const std::string expected =
        Overlay(original, Directory({{"a much longer name than it was before, by far", "bmp", 8, 4},
                                     {"beta", "", 12, 6},
                                     {"dup", "bmp", 26, 2}}));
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
        if (lib.Count() > 0) {
            lib.Item(0).SetResName("renamed only");
        }
        lib.Close();
        EXPECT_EQ(Slurp(path), original);
    }
}

TEST_F(WriteBack, AReadOnlyLibraryIsNeverWrittenAlsoAfterItemsWereFreed) {
    const std::string original = Library(kEntries);
    const std::string path = Write(original);
    TzrResourceCollection lib;
    lib.Open(path, true);
    lib.Delete(0);
    lib.Delete(0);
    EXPECT_TRUE(lib.Modified());
    lib.Close();
    EXPECT_EQ(Slurp(path), original);
}

TEST_F(WriteBack, AfterACloseThatFreedItemsTheNextWritableLibraryIsWrittenBack) {
    const std::string first = Write(Library(kEntries), "first.zrl");
    const std::string same = Library(kEntries);
    const std::string negativeCount = Header(kDirOffset) + kData + Int32(-4);
    TzrResourceCollection lib;
    lib.Open(first, true);
    lib.Close();
    ASSERT_TRUE(lib.Modified());

    lib.Open(Write(same, "same.zrl"), false);
    lib.Close();
    EXPECT_EQ(Slurp(Path("same.zrl")), same) << "written back byte for byte as it was read";

    lib.Open(Write(negativeCount, "negative.zrl"), false);
    lib.Close();
    EXPECT_EQ(Slurp(Path("negative.zrl")), Header(kDirOffset) + kData + Int32(0))
        << "this write-back shows: the count it writes is the number of items";
}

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
    ASSERT_EQ(original.size(), 52u);
    const struct {
        const char* field;
        rlim_t limit;
    } cases[] = {{"count", 30}, {"name", 40}, {"type", 48}, {"offset", 53}, {"size", 57}};
    for (const auto& c : cases) {
        const std::string path = Write(original);
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Item(0).SetResName("abcdefgh");
        lib.SetModified(true);
        {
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

        lib.Close();  // with room again
        EXPECT_EQ(Slurp(path), Overlay(original, Directory({{"abcdefgh", "txt", 8, 3}})))
            << c.field;
    }
}
