// zrl remove: the directory, one entry shorter, written after the end of the file, and the
// header switched to it.

#include "ZrlProgramTest.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

namespace {

const std::string kData = "0123456789";
const std::string kLibrary = Header(18) + kData + Int32(4) + Entry("keep", "txt", 8, 2) +
                             Entry("dup", "bmp", 10, 2) + Entry("DUP", "BMP", 12, 2) +
                             Entry("last", "gif", 14, 4);

// kLibrary after the entry at index went: the shorter directory behind the old file, the
// header pointing at it, every other byte as it was.
std::string Without(int index) {
    const std::vector<std::string> entries = {
        Entry("keep", "txt", 8, 2), Entry("dup", "bmp", 10, 2), Entry("DUP", "BMP", 12, 2),
        Entry("last", "gif", 14, 4)};
    std::string directory = Int32(3);
    for (int i = 0; i < 4; ++i) {
        if (i != index) {
            directory += entries[static_cast<std::size_t>(i)];
        }
    }
    return Header(static_cast<std::int32_t>(kLibrary.size())) + kLibrary.substr(8) + directory;
}

}  // namespace

class ZrlRemove : public ZrlProgramTest {};

TEST_F(ZrlRemove, FreesTheFirstMatchAndWritesTheShorterDirectoryAfterTheEnd) {
    const struct {
        std::string name;
        std::string type;
        int index;
        int unused;  // the old directory's 94 bytes and the removed resource's
    } cases[] = {{"keep", "txt", 0, 96}, {"Dup", "bmp", 1, 96}, {"LAST", "GIF", 3, 98}};
    for (const auto& c : cases) {
        Write("lib.zrl", kLibrary);
        const ProgramResult r = Run({"remove", "lib.zrl", c.name, c.type});
        EXPECT_EQ(r.status, 0) << Describe(r);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Slurp("lib.zrl"), Without(c.index)) << c.name;
        EXPECT_EQ(Run({"check", "lib.zrl"}).out,
                  "unused\t" + std::to_string(c.unused) + " bytes\n");
    }
    const ProgramResult twice = Run({"remove", "lib.zrl", "dup", "bmp"});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(Run({"list", "lib.zrl"}).out, "0\tkeep\ttxt\t8\t2\n1\tDUP\tBMP\t12\t2\n");
}

TEST_F(ZrlRemove, LeavesTheFileAloneWhenThereIsNothingToRemove) {
    const struct {
        std::string bytes;
        std::vector<std::string> what;
        int status;
        std::string err;
    } cases[] = {
        {kLibrary, {"keep", "bmp"}, 1, "zrl: no resource \"keep\" of type \"bmp\"\n"},
        {kLibrary, {"", ""}, 1, "zrl: no resource \"\" of type \"\"\n"},
        {"not a library, just text", {"keep", "txt"}, 2, "zrl: No Resource stream\n"},
        {Header(18) + kData + Int32(2) + Entry("keep", "txt", 8, 2),
         {"keep", "txt"},
         2,
         "zrl: Stream read error\n"},
    };
    for (const auto& c : cases) {
        Write("lib.zrl", c.bytes);
        const ProgramResult r = Run({"remove", "lib.zrl", c.what[0], c.what[1]});
        EXPECT_EQ(r.status, c.status) << Describe(r);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(Slurp("lib.zrl"), c.bytes);
    }
    const ProgramResult missing = Run({"remove", "none.zrl", "a", "b"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "zrl: Can't find resource file none.zrl\n");
}

TEST_F(ZrlRemove, LeavesALibraryAloneThatWouldKeepAnEntryRunningPastTheEnd) {
    const std::string library =
        Header(12) + "ABCD" + Int32(2) + Entry("ab", "txt", 8, 2) + Entry("long", "txt", 10, 99);
    Write("lib.zrl", library);
    const ProgramResult r = Run({"remove", "lib.zrl", "ab", "txt"});
    EXPECT_EQ(r.status, 2) << Describe(r);
    EXPECT_EQ(r.err,
              "zrl: entry 0 (\"long\") runs past the end of the file; the library is left as "
              "it is\n");
    EXPECT_EQ(Slurp("lib.zrl"), library);

    const ProgramResult mended = Run({"remove", "lib.zrl", "long", "txt"});
    EXPECT_EQ(mended.status, 0) << Describe(mended);
    EXPECT_EQ(Run({"list", "lib.zrl"}).out, "0\tab\ttxt\t8\t2\n");
}
