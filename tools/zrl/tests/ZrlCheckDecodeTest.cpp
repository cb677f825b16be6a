// zrl check and zrl decode.

#include "ZrlProgramTest.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

namespace {

const std::string kText = "one\r\ntwo\rthree\n\nfour";  // bytes 8 to 27
const std::string kGif = "GIF89a";                      // bytes 28 to 33
const std::string kBroken = "BMnot really a bitmap";    // bytes 34 to 54

// The header takes 8 bytes and the three texts 20 + 6 + 21 = 47, so the directory starts at byte
// 55 with its count. A text of another length would move the directory and the offsets the tests
// rely on.
std::string Library(const std::vector<std::string>& entries) {
    std::string file = Header(55) + kText + kGif + kBroken + Int32(int(entries.size()));
    for (const std::string& e : entries) {
        file += e;
    }
    return file;
}

}  // namespace

class ZrlCheck : public ZrlProgramTest {};

// Two entries over the same bytes are no problem either, and neither is a gif under --decode,
// although the decode command reports that it has no decoding.
TEST_F(ZrlCheck, ASoundLibraryHasNoProblems) {
    // Nothing uses the bytes of kBroken: a count, not a problem.
    Write("lib.zrl", Library({Entry("notes", "txt", 8, 20), Entry("anim", "gif", 28, 6),
                              Entry("notes", "txt", 8, 20)}));
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"check", "lib.zrl"},
                                                      {"check", "--decode", "lib.zrl"},
                                                      {"check", "lib.zrl", "--decode"}}) {
        const ProgramResult r = Run(arguments);
        EXPECT_EQ(r.status, 0) << Describe(r);
        EXPECT_EQ(r.out, "unused\t21 bytes\n");
        EXPECT_EQ(r.err, "");
    }
    // The smallest library here: 8 bytes of header, then a directory with a count of 0.
    Write("empty.zrl", Header(8) + Int32(0));
    EXPECT_EQ(Run({"check", "empty.zrl"}).status, 0);
}

TEST_F(ZrlCheck, ListsEntriesWithoutDataOrRunningPastTheEnd) {
    // Entry 5 adds up to 0xFFFFFFE0, which as a signed 32-bit sum would be -32 and seem to lie
    // inside the file. Entry 2 has an offset but size 0, and entry 3 a size but offset 0; either
    // is enough for no data.
    const std::string file = Library(
        {Entry("notes", "txt", 8, 20), Entry("unset", "bmp", -1, -1),
         Entry("zero\tsize", "txt", 8, 0), Entry("at0", "gif", 0, 4), Entry("long", "txt", 50, 200),
         Entry("far", "gif", 0x7FFFFFF0, 0x7FFFFFF0), Entry("broken", "bmp", 34, 21)});
    Write("lib.zrl", file);
    const ProgramResult r = Run({"check", "lib.zrl"});
    EXPECT_EQ(r.status, 1) << Describe(r);
    // Entry 6 has no line, since its bytes are in the file and only --decode looks at what they
    // hold. The 6 unused bytes are those of kGif.
    EXPECT_EQ(r.out,
              "1\tunset\tbmp\tno data\n"
              "2\tzero\\x09size\ttxt\tno data\n"
              "3\tat0\tgif\tno data\n"
              "4\tlong\ttxt\truns past the end of the file\n"
              "5\tfar\tgif\truns past the end of the file\n"
              "unused\t6 bytes\n");
    EXPECT_EQ(r.err, "");

    const ProgramResult decoded = Run({"check", "--decode", "lib.zrl"});
    EXPECT_EQ(decoded.status, 1);
    // With --decode the entry lines of the plain check come first, unchanged, and the broken
    // bitmap adds one. The reason behind its colon is left open, so only the start is compared.
    const std::string entryLines = r.out.substr(0, r.out.find("unused"));
    const std::string brokenLine = "6\tbroken\tbmp\tcannot decode: ";
    ASSERT_GT(decoded.out.size(), entryLines.size() + brokenLine.size());
    EXPECT_EQ(decoded.out.substr(0, entryLines.size() + brokenLine.size()),
              entryLines + brokenLine);
    EXPECT_TRUE(decoded.out.ends_with("\nunused\t6 bytes\n")) << decoded.out;
    EXPECT_EQ(Slurp("lib.zrl"), file);
}

TEST_F(ZrlCheck, CountsTheBytesThatNeitherTheHeaderTheDirectoryNorAnEntryUses) {
    // An entry with a one-letter name and type takes 18 bytes: 5 for each text, four more than its
    // letter, and 8 for offset and size. So in the last case the file has 14 + 4 + 18 = 36 bytes,
    // and the entry ends at 8 + 28 = 36. The old directory in the case before leaves 4 + 22 = 26
    // bytes unused.
    const struct {
        const char* what;
        std::string bytes;
        std::string out;
    } cases[] = {
        {"every byte used", Header(14) + "ABCDEF" + Int32(1) + Entry("a", "b", 8, 6), ""},
        {"a gap between resources",
         Header(18) + "AB" + "gap!" + "CDEF" + Int32(2) + Entry("a", "b", 8, 2) +
             Entry("c", "d", 14, 4),
         "unused\t4 bytes\n"},
        {"shared bytes counted once",
         Header(14) + "ABCDEF" + Int32(2) + Entry("a", "b", 8, 6) + Entry("c", "d", 10, 2), ""},
        {"an old directory behind the new one",
         Header(40) + "ABCDEF" + Int32(1) + Entry("old", "dir", 8, 6) + Int32(1) +
             Entry("a", "b", 8, 6),
         "unused\t26 bytes\n"},
        // Not past the end: its last byte is the file's last.
        {"an entry that ends exactly at the end of the file",
         Header(14) + "ABCDEF" + Int32(1) + Entry("a", "b", 8, 28), ""},
    };
    for (const auto& c : cases) {
        Write("lib.zrl", c.bytes);
        const ProgramResult r = Run({"check", "lib.zrl"});
        EXPECT_EQ(r.status, 0) << c.what << ": " << Describe(r);
        EXPECT_EQ(r.out, c.out) << c.what;
    }
}

TEST_F(ZrlCheck, ADamagedLibraryIsReportedOnALineOfItsOwnAfterTheEntriesThatCanBeRead) {
    // kText, kGif and kBroken stay in the file; only the directory is cut.
    const std::string sound = Library(
        {Entry("notes", "txt", 8, 20), Entry("", "bmp", -1, -1), Entry("anim", "gif", 28, 6)});
    // Expected when the cut falls in the offset or size: name and type are known, but the data
    // cannot be located. From a length of 83 on, entry 0 is whole and has no line.
    const std::string notes = "0\tnotes\ttxt\tno data\n";
    const std::string unset = "1\t\tbmp\tno data\n";
    // Entry 0 fills bytes 59 to 82: 9 for its name, 7 for its type, 4 each for offset and size.
    // Entry 1 runs from 83 to 101, so a file of 102 bytes ends where entry 2 begins. The damage
    // names the field the file ends in, even when not one byte of it is there, as at 59.
    const struct {
        std::size_t length;  // of sound, cut there
        std::string entries;
        std::string damage;
    } cases[] = {
        {55, "", "the header points at a directory at byte 55, but the file ends at byte 55"},
        {30, "", "the header points at a directory at byte 55, but the file ends at byte 30"},
        {58, "", "the file ends at byte 58, inside the count of the directory at byte 55"},
        {59, "",
         "the file ends at byte 59, inside the name of entry 0 at byte 59 of the directory at byte "
         "55, which counts 3 entries"},
        {65, "",
         "the file ends at byte 65, inside the name of entry 0 at byte 59 of the directory at byte "
         "55, which counts 3 entries"},
        {70, "",
         "the file ends at byte 70, inside the type of entry 0 at byte 68 of the directory at byte "
         "55, which counts 3 entries"},
        {77, notes,
         "the file ends at byte 77, inside the offset of entry 0 at byte 75 of the directory at "
         "byte 55, which counts 3 entries"},
        {82, notes,
         "the file ends at byte 82, inside the size of entry 0 at byte 79 of the directory at byte "
         "55, which counts 3 entries"},
        {83, "",
         "the file ends at byte 83, inside the name of entry 1 at byte 83 of the directory at byte "
         "55, which counts 3 entries"},
        {102, unset,
         "the file ends at byte 102, inside the name of entry 2 at byte 102 of the directory at "
         "byte 55, which counts 3 entries"},
    };
    for (const auto& c : cases) {
        const std::string bytes = sound.substr(0, c.length);
        Write("lib.zrl", bytes);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"check", "lib.zrl"}, {"check", "--decode", "lib.zrl"}}) {
            const ProgramResult r = Run(arguments);
            EXPECT_EQ(r.status, 1) << c.length << ": " << Describe(r);
            EXPECT_EQ(r.out, c.entries + "damaged\t" + c.damage + "\n") << c.length;
            EXPECT_EQ(r.err, "") << c.length;
        }
        // list puts the same damage line on standard error, where check has it on standard output.
        const ProgramResult listed = Run({"list", "lib.zrl"});
        EXPECT_EQ(listed.status, 1) << c.length;
        EXPECT_EQ(listed.err, "damaged\t" + c.damage + "\n") << c.length;
        EXPECT_EQ(Slurp("lib.zrl"), bytes);
    }
    // A count of 0 alone is no damage; a file that is no library is no damaged library.
    Write("lib.zrl", Header(55) + kText + kGif + kBroken + Int32(0));
    EXPECT_EQ(Run({"check", "lib.zrl"}).status, 0);
    Write("lib.zrl", "GIF89a, no library");
    const ProgramResult none = Run({"check", "lib.zrl"});
    // A file that is no library makes the run itself fail, status 2, while damage found in a
    // library is status 1.
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "zrl: No Resource stream\n");
}

class ZrlDecode : public ZrlProgramTest {
  protected:
    void SetUp() override {
        ZrlProgramTest::SetUp();
        // Entry code covers only the first 9 bytes of kText, up to and including the lone carriage
        // return. notes is stored with type TXT and asked for as txt, so the lookup has to ignore
        // case.
        Write("lib.zrl", Library({Entry("notes", "TXT", 8, 20), Entry("anim", "gif", 28, 6),
                                  Entry("broken", "bmp", 34, 21), Entry("unset", "txt", -1, 4),
                                  Entry("code", "pas", 8, 9)}));
    }
};

TEST_F(ZrlDecode, WritesTextLinesEachEndedByLineFeed) {
    const ProgramResult r = Run({"decode", "lib.zrl", "notes", "txt"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    // CR LF, a lone CR and a lone LF each end one line, the empty line stays, and the last line
    // gets the line feed it lacks in the file.
    EXPECT_EQ(r.out, "one\ntwo\nthree\n\nfour\n");
    EXPECT_EQ(r.err, "");

    const ProgramResult toFile = Run({"decode", "lib.zrl", "CODE", "PAS", "-o", "code.txt"});
    EXPECT_EQ(toFile.status, 0) << Describe(toFile);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(Slurp("code.txt"), "one\ntwo\n");
}

TEST_F(ZrlDecode, SaysWhyThereIsNothingToWrite) {
    // A type without a decoding is status 1, like an absent entry; an entry that has no data or
    // whose bytes do not decode is status 2.
    const struct {
        std::string name;
        std::string type;
        int status;
        std::string err;  // the start of it
    } cases[] = {
        {"anim", "gif", 1, "zrl: resource \"anim\" of type \"gif\" has no decoding\n"},
        {"missing", "txt", 1, "zrl: no resource \"missing\" of type \"txt\"\n"},
        {"unset", "txt", 2, "zrl: Resource not defined\n"},
        {"broken", "bmp", 2, "zrl: "},
    };
    for (const auto& c : cases) {
        const ProgramResult r = Run({"decode", "lib.zrl", c.name, c.type, "-o", "out"});
        EXPECT_EQ(r.status, c.status) << Describe(r);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        // The first line feed is also the last byte, so the message is a single line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_FALSE(Exists("out")) << "no output for a failed decode";
    }
}
