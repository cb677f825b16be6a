// zrl remove: the directory, one entry shorter, written after the end of the file, and the
// header switched to it.

#include <fstream>
#include <limits>

#include "ZrlProgramTest.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;
using libbytes::Text;

namespace {

// Ten bytes that fill 8 to 17, behind the 8-byte header, so the directory starts at 18. The
// entries share them out as 2, 2, 2 and 4 bytes. "dup" and "DUP" differ only in case, which shows
// which of two matches a remove takes.
const std::string kData = "0123456789";
const std::string kLibrary = Header(18) + kData + Int32(4) + Entry("keep", "txt", 8, 2) +
                             Entry("dup", "bmp", 10, 2) + Entry("DUP", "BMP", 12, 2) +
                             Entry("last", "gif", 14, 4);

// kLibrary after the entry at index went: the shorter directory behind the old file, the
// header pointing at it, every other byte as it was.
std::string Without(int index) {
    // Must list the same entries in the same order as kLibrary, because index counts in both.
    const std::vector<std::string> entries = {
        Entry("keep", "txt", 8, 2), Entry("dup", "bmp", 10, 2), Entry("DUP", "BMP", 12, 2),
        Entry("last", "gif", 14, 4)};
    std::string directory = Int32(3);
    for (int i = 0; i < 4; ++i) {
        if (i != index) {
            directory += entries[static_cast<std::size_t>(i)];
        }
    }
    // Only the 8 header bytes are replaced; the old directory stays in the file as unused bytes.
    // kLibrary is 112 bytes long, so the new header points at byte 112.
    return Header(static_cast<std::int32_t>(kLibrary.size())) + kLibrary.substr(8) + directory;
}

const std::string kLeftAsItIs =
    "; the library is left as it is, all its bytes are still there ('zrl salvage' recovers its "
    "entries into a new library; --force goes on with the entries that can be read)\n";

}  // namespace

class ZrlRemove : public ZrlProgramTest {};

TEST_F(ZrlRemove, FreesTheFirstMatchAndWritesTheShorterDirectoryAfterTheEnd) {
    const struct {
        std::string name;
        std::string type;
        int index;
        // An entry takes 16 bytes plus its name and type, so the four take 23 + 22 + 22 + 23 = 90,
        // and the count adds 4. Removing "keep" frees 2 more bytes, giving 96; "last" holds 4,
        // giving 98.
        int unused;  // the old directory's 94 bytes and the removed resource's
    } cases[] = {{"keep", "txt", 0, 96}, {"Dup", "bmp", 1, 96}, {"LAST", "GIF", 3, 98}};
    for (const auto& c : cases) {
        // Each case starts from the full library, so the indexes and sizes in the table do not
        // depend on the cases before.
        Write("lib.zrl", kLibrary);
        const ProgramResult r = Run({"remove", "lib.zrl", c.name, c.type});
        EXPECT_EQ(r.status, 0) << Describe(r);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Slurp("lib.zrl"), Without(c.index)) << c.name;
        EXPECT_EQ(Run({"check", "lib.zrl"}).out,
                  "unused\t" + std::to_string(c.unused) + " bytes\n");
    }
    // Works on what the last case left, which is "keep", "dup" and "DUP". The first match went in
    // the loop's second case, so here "dup" goes while "DUP" remains and moves up to index 1.
    const ProgramResult twice = Run({"remove", "lib.zrl", "dup", "bmp"});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(Run({"list", "lib.zrl"}).out, "0\tkeep\ttxt\t8\t2\n1\tDUP\tBMP\t12\t2\n");
}

TEST_F(ZrlRemove, LeavesTheFileAloneWhenThereIsNothingToRemove) {
    // Status 1 means that the library was readable but has no such entry; status 2 means that it
    // could not be edited. The byte positions in the messages follow from the layout: 18 + 4 for
    // the count + 23 for "keep" is 45, and the texts "x" and "y" take 5 bytes each, so the offset
    // of entry 1 starts at 55.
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
         "zrl: damaged library: the file ends at byte 45, inside the name of entry 1 at byte 45 "
         "of the directory at byte 18, which counts 2 entries" +
             kLeftAsItIs},
        {Header(18) + kData,
         {"keep", "txt"},
         2,
         "zrl: damaged library: the header points at a directory at byte 18, but the file ends "
         "at byte 18" +
             kLeftAsItIs},
        {Header(18) + kData + Int32(2) + Entry("keep", "txt", 8, 2) + Text("x") + Text("y") +
             "\x01",
         {"keep", "txt"},
         2,
         "zrl: damaged library: the file ends at byte 56, inside the offset of entry 1 at byte 55 "
         "of the directory at byte 18, which counts 2 entries" +
             kLeftAsItIs},
    };
    for (const auto& c : cases) {
        Write("lib.zrl", c.bytes);
        const ProgramResult r = Run({"remove", "lib.zrl", c.what[0], c.what[1]});
        EXPECT_EQ(r.status, c.status) << Describe(r);
        EXPECT_EQ(r.err, c.err);
        // Compares the whole file, so even a rewritten header would show.
        EXPECT_EQ(Slurp("lib.zrl"), c.bytes);
    }
    const ProgramResult missing = Run({"remove", "none.zrl", "a", "b"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "zrl: Can't find resource file none.zrl\n");
}

TEST_F(ZrlRemove, LeavesALibraryAloneThatWouldKeepAnEntryRunningPastTheEnd) {
    // The file is 60 bytes long, and "long" claims bytes 10 to 108. It would still run past the
    // end with the 27-byte shorter directory added, so removing "ab" is refused, while removing
    // "long" itself is allowed. The message calls it entry 0, its index once "ab" is gone.
    const std::string library =
        Header(12) + "ABCD" + Int32(2) + Entry("ab", "txt", 8, 2) + Entry("long", "txt", 10, 99);
    // "all" ends exactly at the end of the file, where the moved directory begins: neither
    // past the end nor overlapped.
    const std::string exact =
        Header(12) + "ABCD" + Int32(2) + Entry("all", "b", 8, 46) + Entry("x", "y", 8, 1);
    const struct {
        std::string bytes;
        std::vector<std::string> what;
        int status;
        std::string err;
        std::string after;
    } cases[] = {
        {library,
         {"ab", "txt"},
         2,
         "zrl: entry 0 (\"long\") runs past the end of the file; the library is left as it is\n",
         library},
        {library,
         {"long", "txt"},
         0,
         "",
         Header(60) + library.substr(8) + Int32(1) + Entry("ab", "txt", 8, 2)},
        {exact,
         {"x", "y"},
         0,
         "",
         Header(54) + exact.substr(8) + Int32(1) + Entry("all", "b", 8, 46)},
    };
    for (const auto& c : cases) {
        Write("lib.zrl", c.bytes);
        const ProgramResult r = Run({"remove", "lib.zrl", c.what[0], c.what[1]});
        EXPECT_EQ(r.status, c.status) << Describe(r);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(Slurp("lib.zrl"), c.after) << c.what[0];
    }
}

TEST_F(ZrlRemove, ForceRemovesFromADirectoryCutInsideANumber) {
    // The entry cut short in its offset has no data; the rest is edited as usual.
    const std::string cut =
        Header(18) + kData + Int32(2) + Entry("keep", "txt", 8, 2) + Text("x") + Text("y") + "\x01";
    Write("lib.zrl", cut);
    const ProgramResult r = Run({"remove", "--force", "lib.zrl", "keep", "txt"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    // The entry that was cut short is kept. Its one offset byte, 01, is the lowest, and the
    // missing ones are filled with FF, which gives 0xFFFFFF01 for the offset and -1 for the size.
    EXPECT_EQ(Slurp("lib.zrl"), Header(static_cast<std::int32_t>(cut.size())) + cut.substr(8) +
                                    Int32(1) +
                                    Entry("x", "y", static_cast<std::int32_t>(0xFFFFFF01), -1));

    // A directory cut inside a text is never edited: the collection does not write it back.
    const std::string inText =
        Header(18) + kData + Int32(2) + Entry("keep", "txt", 8, 2) + Int32(4);
    Write("lib.zrl", inText);
    const ProgramResult refused = Run({"remove", "--force", "lib.zrl", "keep", "txt"});
    EXPECT_EQ(refused.status, 2) << Describe(refused);
    EXPECT_NE(refused.err.find("even with --force"), std::string::npos) << refused.err;
    EXPECT_EQ(Slurp("lib.zrl"), inText);
}

TEST_F(ZrlRemove, ALibraryTooLargeToMoveItsDirectoryIsLeftAsItIs) {
    // A file just over 2 GiB without its bytes (sparse): the shorter directory cannot go
    // behind it, and nothing may be written in its place either, also not when the
    // command's collection goes away.
    const std::string library =
        Header(8) + Int32(2) + Entry("a", "bin", -1, -1) + Entry("b", "bin", -1, -1);
    Write("lib.zrl", library);
    // The header holds the directory's position as a signed 32-bit number, at most 2147483647. The
    // new directory would start at 2147483648, one too far. The sum is done in uintmax_t because
    // it would overflow an int32_t.
    const std::uintmax_t size = std::uintmax_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::filesystem::resize_file(Path("lib.zrl"), size);
    const ProgramResult r = Run({"remove", "lib.zrl", "a", "bin"});
    EXPECT_EQ(r.status, 2) << Describe(r);
    EXPECT_EQ(r.err,
              "zrl: the end of lib.zrl lies beyond what its header can point at (2 GiB), so the "
              "shorter directory cannot go there; the library is left as it is\n");
    // An unchanged size shows that nothing was appended; the bytes at the start are compared
    // separately below.
    EXPECT_EQ(std::filesystem::file_size(Path("lib.zrl")), size);
    std::ifstream file(Path("lib.zrl"), std::ios::binary);
    // Reads the 52 library bytes and 64 more. A shorter directory written in place would change
    // the count at byte 8, and stray bytes just behind the old directory would show up among the
    // zeros.
    std::string start(library.size() + 64, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, library + std::string(64, '\0'));
}
