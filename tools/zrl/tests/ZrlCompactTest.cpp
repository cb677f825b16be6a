// zrl compact: the library rewritten without unused bytes, its entries unchanged.

#include <sys/stat.h>

#include "ZrlProgramTest.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;
using libbytes::Text;

namespace {

// Two resources with a gap between them, bytes two entries share, an old directory and a
// tail no entry uses, and two entries without data (the one of size 0 keeps its offset).
const std::string kDirectory = Int32(5) + Entry("cd", "txt", 14, 4) + Entry("ab", "txt", 8, 2) +
                               Entry("de", "txt", 15, 2) + Entry("unset", "gif", -1, -1) +
                               Entry("zero", "bin", 17, 0);
// By byte: the header takes 0 to 7, "AB" starts at 8, "gap!" at 10, "CDEF" at 14, "XYZ" at 18, the
// old directory at 21, "tail" at 47 and the directory in use at 51, the offset in the header.
// Entry "de" lies inside "cd": bytes 15 and 16 are the "DE" of "CDEF".
const std::string kLibrary = Header(51) + "AB" + "gap!" + "CDEF" + "XYZ" + Int32(1) +
                             Entry("old", "dir", 8, 2) + "tail" + kDirectory;
// "CDEF" moves from 14 to 10 and is stored once, so "de", which starts one byte into it, moves
// from 15 to 11. "zero" still says 17, a byte that now falls in the directory at 14, but a size of
// 0 covers no byte.
const std::string kCompacted = Header(14) + "AB" + "CDEF" + Int32(5) + Entry("cd", "txt", 10, 4) +
                               Entry("ab", "txt", 8, 2) + Entry("de", "txt", 11, 2) +
                               Entry("unset", "gif", -1, -1) + Entry("zero", "bin", 17, 0);

}  // namespace

// The ending of the messages about a damaged directory. An entry that runs past the end of the
// file is refused with a shorter ending, so that case does not use it.
const std::string kLeftAsItIs =
    "; the library is left as it is, all its bytes are still there ('zrl salvage' recovers its "
    "entries into a new library; --force goes on with the entries that can be read)\n";

class ZrlCompact : public ZrlProgramTest {};

TEST_F(ZrlCompact, DropsTheUnusedBytesAndKeepsEveryEntryItsOrderAndItsBytes) {
    Write("lib.zrl", kLibrary);
    ::chmod(Path("lib.zrl").c_str(), 0640);
    // The 37 unused bytes are "gap!" (4), "XYZ" (3), the old directory (a count of 4 and an entry
    // of 22) and "tail" (4). The bytes that "cd" and "de" share count as used.
    EXPECT_EQ(Run({"check", "lib.zrl"}).out,
              "3\tunset\tgif\tno data\n4\tzero\tbin\tno data\nunused\t37 bytes\n");

    const ProgramResult r = Run({"compact", "lib.zrl"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Slurp("lib.zrl"), kCompacted);
    EXPECT_EQ(Run({"check", "lib.zrl"}).out, "3\tunset\tgif\tno data\n4\tzero\tbin\tno data\n");
    struct stat st {};
    ::stat(Path("lib.zrl").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the permissions kept";
    EXPECT_EQ(Files(), std::vector<std::string>{"lib.zrl"}) << "no temporary file left";

    // A compact library compacts to itself.
    EXPECT_EQ(Run({"compact", "lib.zrl"}).status, 0);
    EXPECT_EQ(Slurp("lib.zrl"), kCompacted);
}

TEST_F(ZrlCompact, LeavesTheFileAloneWhenItCannotCompactIt) {
    // In the first case the directory is whole but "long" claims bytes 10 to 108, more than the
    // file has. The last three have a directory that is cut in an entry, absent, or cut in its
    // count. All must fail with status 2 and leave the same bytes behind.
    const struct {
        std::string bytes;
        std::string err;
    } cases[] = {
        {Header(12) + "ABCD" + Int32(2) + Entry("ab", "txt", 8, 2) + Entry("long", "txt", 10, 99),
         "zrl: entry 1 (\"long\") runs past the end of the file; the library is left as it "
         "is\n"},
        {"not a library, just text", "zrl: No Resource stream\n"},
        {Header(12) + "ABCD" + Int32(2) + Entry("ab", "txt", 8, 2),
         "zrl: damaged library: the file ends at byte 37, inside the name of entry 1 at byte 37 "
         "of the directory at byte 12, which counts 2 entries" +
             kLeftAsItIs},
        {Header(12) + "ABCD",
         "zrl: damaged library: the header points at a directory at byte 12, but the file ends "
         "at byte 12" +
             kLeftAsItIs},
        {Header(12) + "ABCD" + std::string("\x01\x00", 2),
         "zrl: damaged library: the file ends at byte 14, inside the count of the directory at "
         "byte 12" +
             kLeftAsItIs},
    };
    for (const auto& c : cases) {
        Write("lib.zrl", c.bytes);
        const ProgramResult r = Run({"compact", "lib.zrl"});
        EXPECT_EQ(r.status, 2) << Describe(r);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(Slurp("lib.zrl"), c.bytes);
        EXPECT_EQ(Files(), std::vector<std::string>{"lib.zrl"});
    }
    const ProgramResult missing = Run({"compact", "none.zrl"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "zrl: Can't find resource file none.zrl\n");
}

TEST_F(ZrlCompact, KeepsAnEntryThatEndsExactlyAtTheEndOfTheFile) {
    // "all" covers every byte behind the header, its own directory's too: not past the end.
    const std::string library = Header(14) + "ABCDEF" + Int32(1) + Entry("all", "b", 8, 30);
    Write("lib.zrl", library);
    const ProgramResult r = Run({"compact", "lib.zrl"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(Slurp("lib.zrl"),
              Header(38) + library.substr(8) + Int32(1) + Entry("all", "b", 8, 30));
}

TEST_F(ZrlCompact, ForceCompactsADamagedLibraryToTheEntriesThatCanBeRead) {
    // The type of "cd" claims 5 bytes and only "t" is there, so entry 1 cannot be read. The new
    // directory counts 1 entry instead of 2, and "CDEF" goes too, since no readable entry uses it:
    // the directory moves from 14 to 10.
    const std::string cut =
        Header(14) + "ABCDEF" + Int32(2) + Entry("ab", "txt", 8, 2) + Text("cd") + Int32(5) + "t";
    Write("lib.zrl", cut);
    const ProgramResult r = Run({"compact", "--force", "lib.zrl"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(Slurp("lib.zrl"), Header(10) + "AB" + Int32(1) + Entry("ab", "txt", 8, 2));
}
