// zrl list and zrl extract on library files of every shape, and on files that are none.

#include <sys/stat.h>

#include <limits>
#include <ostream>

#include "ZrlProgramTest.h"
#include "testsupport/NameFromWhat.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;
using libbytes::Text;

namespace {

const std::string kData = "0123456789";  // bytes 8 to 17

// The status tells the outcomes apart: 0 for a directory listed to its end, 1 for a damaged one
// whose readable entries are still listed, 2 for a file that is not taken as a library at all.
// Both out and err are compared whole.
struct ListCase {
    const char* what;
    std::string bytes;
    int status;
    std::string out;
    std::string err;  // %s stands for the library's name
};

// Test names and failure messages show the case by what it is, not by its bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.what;
}

// An entry cut inside its name or type is not listed, but one cut inside its offset or size is,
// with the missing bytes shown as 0xFF. Numbers are stored lowest byte first, so an offset cut
// after 0x10 reads 0xFFFFFF10, or -240, and the size behind it -1. A size cut after 01 00 reads
// 0xFFFF0001, or -65535; one more zero byte makes it 0xFF000001, or -16777215.
std::vector<ListCase> ListCases() {
    // The smallest 32-bit value, as a size no file can have: list prints offsets and sizes as
    // stored and does not check them against the file, so "far" is no damage.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Control bytes and 0x7F are printed as \x and two digits, so that a tab or line break in a
    // name cannot split a line or a column; bytes such as 0xE9 pass unchanged. A directory offset
    // below 8, negative ones included, makes the file no library (status 2), while one at or past
    // the end of the file is damage (status 1). A count of 0 or less lists nothing and is no
    // error, and a count that is too large ends where the file does.
    return {
        {"the worked example", libbytes::WorkedExample(), 0, "0\tdefault\tbmp\t8\t246\n", ""},
        {"every kind of entry",
         Header(18) + kData + Int32(6) + Entry("", "", 8, 10) + Entry("a\tb\nc", "\x7F\x1F", 0, 0) +
             Entry("\xE9t\xE9 x", "JPEG", -1, -1) + Entry("far", "bin", 2000000000, kMin) +
             Entry("dup", "txt", 8, 5) + Entry("DUP", "TXT", 13, 5),
         0,
         "0\t\t\t8\t10\n"
         "1\ta\\x09b\\x0Ac\t\\x7F\\x1F\t0\t0\n"
         "2\t\xE9t\xE9 x\tJPEG\t-1\t-1\n"
         "3\tfar\tbin\t2000000000\t-2147483648\n"
         "4\tdup\ttxt\t8\t5\n"
         "5\tDUP\tTXT\t13\t5\n",
         ""},
        {"a count of 0", Header(18) + kData + Int32(0), 0, "", ""},
        {"a negative count", Header(18) + kData + Int32(-1) + Entry("x", "y", 8, 1), 0, "", ""},
        // A damaged library: what can be read, and the damage on standard error.
        {"the directory offset at the end", Header(18) + kData, 1, "",
         "damaged\tthe header points at a directory at byte 18, but the file ends at byte 18\n"},
        {"the directory offset past the end", Header(99999) + kData, 1, "",
         "damaged\tthe header points at a directory at byte 99999, but the file ends at byte "
         "18\n"},
        {"a directory cut inside an offset", Header(8) + Int32(1) + Text("n") + Text("t") + "\x10",
         1, "0\tn\tt\t-240\t-1\n",
         "damaged\tthe file ends at byte 23, inside the offset of entry 0 at byte 22 of the "
         "directory at byte 8, which counts 1 entry\n"},
        {"a directory cut inside a size",
         Header(8) + Int32(1) + Text("n") + Text("t") + Int32(8) + std::string("\x01\x00", 2), 1,
         "0\tn\tt\t8\t-65535\n",
         "damaged\tthe file ends at byte 28, inside the size of entry 0 at byte 26 of the "
         "directory at byte 8, which counts 1 entry\n"},
        {"a directory cut inside a size's last byte",
         Header(8) + Int32(1) + Text("n") + Text("t") + Int32(8) + std::string("\x01\x00\x00", 3),
         1, "0\tn\tt\t8\t-16777215\n",
         "damaged\tthe file ends at byte 29, inside the size of entry 0 at byte 26 of the "
         "directory at byte 8, which counts 1 entry\n"},
        {"a count cut short", Header(18) + kData + std::string("\x01\x00", 2), 1, "",
         "damaged\tthe file ends at byte 20, inside the count of the directory at byte 18\n"},
        {"an empty file", "", 2, "", "zrl: No Resource stream\n"},
        {"a text file", "hello, world\n", 2, "", "zrl: No Resource stream\n"},
        {"the magic in the other byte order",
         std::string("\x00\x7A\x40\xB8", 4) + Int32(8) + Int32(0), 2, "",
         "zrl: No Resource stream\n"},
        {"a header cut short", Header(8).substr(0, 6), 2, "", "zrl: No Resource stream\n"},
        {"a directory offset inside the header", Header(4) + Int32(0), 2, "",
         "zrl: No Resource stream\n"},
        {"a negative directory offset", Header(-8) + Int32(0), 2, "", "zrl: No Resource stream\n"},
        {"a directory cut inside a name", Header(8) + Int32(1) + Int32(7) + "defa", 1, "",
         "damaged\tthe file ends at byte 20, inside the name of entry 0 at byte 12 of the "
         "directory at byte 8, which counts 1 entry\n"},
        {"a directory cut after one of two entries",
         Header(18) + kData + Int32(2) + Entry("a", "txt", 8, 1), 1, "0\ta\ttxt\t8\t1\n",
         "damaged\tthe file ends at byte 42, inside the name of entry 1 at byte 42 of the "
         "directory at byte 18, which counts 2 entries\n"},
        {"a directory cut inside a type",
         Header(18) + kData + Int32(2) + Entry("a", "txt", 8, 1) + Text("b") + Int32(3) + "bm", 1,
         "0\ta\ttxt\t8\t1\n",
         "damaged\tthe file ends at byte 53, inside the type of entry 1 at byte 47 of the "
         "directory at byte 18, which counts 2 entries\n"},
        {"a count far larger than the file", Header(8) + Int32(0x7FFFFFFF) + Entry("a", "b", 8, 1),
         1, "0\ta\tb\t8\t1\n",
         "damaged\tthe file ends at byte 30, inside the name of entry 1 at byte 30 of the "
         "directory at byte 8, which counts 2147483647 entries\n"},
        {"a negative name length", Header(8) + Int32(1) + Int32(-5) + "abcdefgh", 1, "",
         "damaged\tthe length of the name of entry 0 at byte 12 of the directory at byte 8 is "
         "negative\n"},
        {"a huge name length", Header(8) + Int32(1) + Int32(0x7FFFFFF0) + "abcdefgh", 1, "",
         "damaged\tthe file ends at byte 24, inside the name of entry 0 at byte 12 of the "
         "directory at byte 8, which counts 1 entry\n"},
    };
}

}  // namespace

class ZrlList : public ZrlProgramTest, public testing::WithParamInterface<ListCase> {};

TEST_P(ZrlList, ListsTheDirectoryOrSaysWhyNot) {
    const ListCase& c = GetParam();
    Write("lib.zrl", c.bytes);
    const ProgramResult r = Run({"list", "lib.zrl"});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    // Listing must not repair or change the file, even a damaged one.
    EXPECT_EQ(Slurp("lib.zrl"), c.bytes);
}

// Googletest refuses two equal names among the cases of a suite, so a new case should get a text
// of its own in what.
INSTANTIATE_TEST_SUITE_P(Shapes, ZrlList, testing::ValuesIn(ListCases()), NameFromWhat());

class ZrlListFiles : public ZrlProgramTest {};

TEST_F(ZrlListFiles, WhatIsNoFileIsNotFoundAndWhatCannotBeOpenedSaysSo) {
    std::filesystem::create_directory(Path("folder.zrl"));
    ASSERT_EQ(::mkfifo(Path("pipe.zrl").c_str(), 0600), 0);
    // A folder gets the same message as a missing file, while a pipe passes for something that is
    // there but cannot be opened. It has no writer, so an open that waited for one would hang the
    // test.
    const std::pair<std::string, std::string> cases[] = {
        {"missing.zrl", "zrl: Can't find resource file missing.zrl\n"},
        {"folder.zrl", "zrl: Can't find resource file folder.zrl\n"},
        {"pipe.zrl", "zrl: Cannot open file pipe.zrl\n"},  // refused at once, not waited on
    };
    for (const auto& [name, err] : cases) {
        const ProgramResult r = Run({"list", name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, err);
    }
}

class ZrlExtract : public ZrlProgramTest {
  protected:
    void SetUp() override {
        ZrlProgramTest::SetUp();
        // "first" is "0123" (bytes 8 to 11), "dup" is "456" (12 to 14) and "DUP" is "789" (15 to
        // 17), so the output shows which of the two was chosen. "empty" has an offset but no
        // bytes, and "long" claims 1000 bytes from 10 on, far past the end of the file.
        Write("lib.zrl", Header(18) + kData + Int32(5) + Entry("first", "txt", 8, 4) +
                             Entry("dup", "bin", 12, 3) + Entry("DUP", "BIN", 15, 3) +
                             Entry("empty", "txt", 8, 0) + Entry("long", "txt", 10, 1000));
    }
};

// Name and type are matched without regard to case and the first match in directory order wins, so
// "dup" with "BIN" gives "456" and not the "789" of the later entry. The options may stand before
// or after the other arguments, and an output of "-" means standard output.
TEST_F(ZrlExtract, WritesTheFirstMatchingResourceToStandardOutputOrAFile) {
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"extract", "lib.zrl", "first", "txt"}, "0123"},
        {{"extract", "lib.zrl", "FIRST", "Txt", "-o", "-"}, "0123"},
        {{"extract", "lib.zrl", "dup", "bin"}, "456"},
        {{"extract", "-o-", "lib.zrl", "Dup", "bIN"}, "456"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = Run(c.arguments);
        EXPECT_EQ(r.status, 0) << Describe(r);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"extract", "lib.zrl", "dup", "BIN", "-o", "out.bin"},
          {"extract", "--output=out.bin", "lib.zrl", "dup", "BIN"}}) {
        // The old file is longer than the 3 bytes extracted, so a write that did not cut it first
        // would leave the rest of the old text behind "456".
        Write("out.bin", "old contents, longer than the new");
        const ProgramResult r = Run(arguments);
        EXPECT_EQ(r.status, 0) << Describe(r);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Slurp("out.bin"), "456");
    }
}

// Status 1 means that the library was read but has no entry with both this name and this type:
// "first" exists, but not as "bin". Status 2 means that the entry was found but its data cannot be
// had, or that the library itself is missing. The message escapes a tab in the name just as list
// does.
TEST_F(ZrlExtract, FailsWithoutWritingWhenThereIsNothingToExtract) {
    const struct {
        std::vector<std::string> where;
        int status;
        std::string err;
    } cases[] = {
        {{"lib.zrl", "missing", "txt"}, 1, "zrl: no resource \"missing\" of type \"txt\"\n"},
        {{"lib.zrl", "first", "bin"}, 1, "zrl: no resource \"first\" of type \"bin\"\n"},
        {{"lib.zrl", "a\tb", ""}, 1, "zrl: no resource \"a\\x09b\" of type \"\"\n"},
        {{"lib.zrl", "empty", "txt"}, 2, "zrl: Resource not defined\n"},
        {{"lib.zrl", "long", "txt"}, 2, "zrl: Stream read error\n"},
        {{"nothing.zrl", "first", "txt"}, 2, "zrl: Can't find resource file nothing.zrl\n"},
    };
    for (const auto& c : cases) {
        // Each failure is tried with standard output and with a file, since either could be left
        // with part of a result.
        for (const bool toFile : {false, true}) {
            std::vector<std::string> arguments = {"extract"};
            arguments.insert(arguments.end(), c.where.begin(), c.where.end());
            if (toFile) {
                arguments.insert(arguments.end(), {"-o", "out.bin"});
            }
            const ProgramResult r = Run(arguments);
            EXPECT_EQ(r.status, c.status) << Describe(r);
            // For "long" the file does hold some bytes from 10 on, so this also shows that nothing
            // is written before the whole resource has been read.
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.err);
            EXPECT_FALSE(Exists("out.bin")) << "no output file for a failed extract";
        }
    }
}

// Opening the output for writing would empty the library before its resource was read. The run
// must fail before that, so the bytes are compared as well as the message.
TEST_F(ZrlExtract, RefusesToWriteOverTheLibraryItReads) {
    const std::string before = Slurp("lib.zrl");
    const ProgramResult r = Run({"extract", "lib.zrl", "first", "txt", "-o", "lib.zrl"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zrl: Cannot create file lib.zrl\n");
    EXPECT_EQ(Slurp("lib.zrl"), before);
}
