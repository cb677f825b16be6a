// zrl create: new libraries exactly as the format lays them out, and the care it takes with
// what it reads and what it replaces.

#include <sys/stat.h>

#include "ZrlProgramTest.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

class ZrlCreate : public ZrlProgramTest {};

TEST_F(ZrlCreate, MakesTheWorkedExampleFromABitmapFile) {
    Write("default.bmp", libbytes::SmallBitmapFile());
    const ProgramResult r = Run({"create", "out.zrl", "default.bmp"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Slurp("out.zrl"), libbytes::WorkedExample());
}

// The type is what follows the last dot, with its case kept, and the folder is no part of the
// name. An argument of the form name:type=path sets both, and both may be empty. "notes" is given
// twice and stored twice, at 11 and at 16, so create does not share equal bytes. The empty
// data.bin becomes an entry without data, with offset and size -1.
TEST_F(ZrlCreate, StoresEntriesInTheOrderGivenUnderTheirNamesAndTypes) {
    std::filesystem::create_directory(Path("pics"));
    Write("pics/oak.wood.JPG", "OAK");
    Write("notes", "NOTES");
    Write("data.bin", "");
    const ProgramResult r =
        Run({"create", "out.zrl", "pics/oak.wood.JPG", "kitchen:bmp=notes", ":=notes", "data.bin"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(Slurp("out.zrl"), Header(21) + "OAKNOTESNOTES" + Int32(4) +
                                    Entry("oak.wood", "JPG", 8, 3) +
                                    Entry("kitchen", "bmp", 11, 5) + Entry("", "", 16, 5) +
                                    Entry("data", "bin", -1, -1));
}

// Only a.bmp and b.txt may come from the folder: the subfolder, the symbolic link (even though it
// leads to a regular file) and the pipe are passed over without an error.
TEST_F(ZrlCreate, AddsTheRegularFilesOfAFolderSortedWhereTheOptionStands) {
    std::filesystem::create_directories(Path("dir/sub"));
    Write("dir/b.txt", "B");
    Write("dir/a.bmp", "A");
    Write("dir/sub/inner.txt", "I");
    Write("first.txt", "F");
    Write("last.txt", "L");
    std::filesystem::create_symlink(Path("first.txt"), Path("dir/link.txt"));
    ASSERT_EQ(::mkfifo(Path("dir/pipe.txt").c_str(), 0600), 0);
    // The first argument is the library to write, so here first.txt is the target and not an
    // input.
    const ProgramResult r = Run({"create", "first.txt", "--dir", "dir", "last.txt"});
    ASSERT_NE(r.status, 0) << "first.txt is no library and must not be replaced";
    EXPECT_EQ(Slurp("first.txt"), "F");

    const ProgramResult ok = Run({"create", "out.zrl", "first.txt", "--dir", "dir", "last.txt"});
    EXPECT_EQ(ok.status, 0) << Describe(ok);
    // The data reads "FABL": the folder's files, sorted by name, stand between first.txt and
    // last.txt because --dir was given between them.
    EXPECT_EQ(Slurp("out.zrl"), Header(12) + "FABL" + Int32(4) + Entry("first", "txt", 8, 1) +
                                    Entry("a", "bmp", 9, 1) + Entry("b", "txt", 10, 1) +
                                    Entry("last", "txt", 11, 1));
}

// The old library is a regular file in the folder, so without the exception it would become an
// entry "lib" of type "zrl" in its own replacement.
TEST_F(ZrlCreate, LeavesTheLibraryItselfOutOfAFolderItLiesIn) {
    std::filesystem::create_directories(Path("dir"));
    Write("dir/a.txt", "A");
    Write("dir/lib.zrl", Header(8) + Int32(0));
    const ProgramResult r = Run({"create", "dir/lib.zrl", "--dir", "dir"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(Slurp("dir/lib.zrl"), Header(9) + "A" + Int32(1) + Entry("a", "txt", 8, 1));
}

TEST_F(ZrlCreate, ReplacesALibraryOrAnEmptyFileButNothingElse) {
    Write("a.txt", "A");
    const std::string made = Header(9) + "A" + Int32(1) + Entry("a", "txt", 8, 1);
    // An empty file holds nothing to lose, so it may be replaced just like a real library.
    for (const std::string& old : {libbytes::WorkedExample(), std::string()}) {
        Write("lib.zrl", old);
        ::chmod(Path("lib.zrl").c_str(), 0640);
        const ProgramResult r = Run({"create", "lib.zrl", "a.txt"});
        EXPECT_EQ(r.status, 0) << Describe(r);
        EXPECT_EQ(Slurp("lib.zrl"), made);
        struct stat st {};
        ::stat(Path("lib.zrl").c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file's permissions are kept";
    }
    // Near misses of the magic number: its first three bytes alone, and its four bytes in reverse
    // order with a directory offset behind them. The explicit length of 4 is needed because that
    // string starts with a zero byte.
    const std::string others[] = {"a text that is not a library", "\xB8\x40\x7A",
                                  std::string("\x00\x7A\x40\xB8", 4) + Int32(8)};
    for (const std::string& other : others) {
        Write("photo.jpg", other);
        const ProgramResult r = Run({"create", "photo.jpg", "a.txt"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "zrl: photo.jpg exists and is not a resource library; left as it is\n");
        EXPECT_EQ(Slurp("photo.jpg"), other);
    }
    std::filesystem::create_directory(Path("folder.zrl"));
    EXPECT_EQ(Run({"create", "folder.zrl", "a.txt"}).status, 2);
    EXPECT_TRUE(std::filesystem::is_directory(Path("folder.zrl")));
}

TEST_F(ZrlCreate, WritesThroughASymbolicLinkToTheLibrary) {
    Write("a.txt", "A");
    Write("real.zrl", libbytes::WorkedExample());
    // The link's target is relative, so it is resolved from the folder the link lies in. A rename
    // onto link.zrl itself would replace the link and leave real.zrl with its old contents; the
    // checks below rule out both.
    std::filesystem::create_symlink("real.zrl", Path("link.zrl"));
    const ProgramResult r = Run({"create", "link.zrl", "a.txt"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.zrl")));
    EXPECT_EQ(Slurp("real.zrl"), Header(9) + "A" + Int32(1) + Entry("a", "txt", 8, 1));
}

// In the first two cases a.txt can be read and the failure comes at a later input, so the old
// library must survive a run that had already accepted part of its input. The pipe has no writer:
// an open that waited for one would hang the test.
TEST_F(ZrlCreate, AnInputThatCannotBeReadLeavesTheOldLibraryAndNoTemporaryFile) {
    Write("a.txt", "A");
    Write("lib.zrl", libbytes::WorkedExample());
    std::filesystem::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
    const std::vector<std::string> before = Files();
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"create", "lib.zrl", "a.txt", "missing.txt"}, "zrl: Cannot open file missing.txt\n"},
        {{"create", "lib.zrl", "a.txt", "folder"}, "zrl: Cannot open file folder\n"},
        {{"create", "lib.zrl", "pipe.txt"}, "zrl: Cannot open file pipe.txt\n"},
        {{"create", "lib.zrl", "--dir", "missing"}, "zrl: cannot read folder missing: "},
        {{"create", "lib.zrl", "n:t="}, "zrl: no path in entry 'n:t='\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = Run(c.arguments);
        EXPECT_EQ(r.status, 2) << Describe(r);
        // Only the start is compared, because the message about the missing folder goes on with a
        // reason that the test leaves open.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(Slurp("lib.zrl"), libbytes::WorkedExample());
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(ZrlCreate, MakesAnEmptyLibraryAndNeedsAName) {
    EXPECT_EQ(Run({"create", "empty.zrl"}).status, 0);
    // An empty library is 12 bytes: the header, which points right behind itself at 8, and a count
    // of 0.
    EXPECT_EQ(Slurp("empty.zrl"), Header(8) + Int32(0));
    const ProgramResult r = Run({"create"});
    EXPECT_EQ(r.status, 2);
    // The 23 characters are the message of 21, its line break and the first letter of the text
    // that follows.
    EXPECT_EQ(r.err.substr(0, 23), "zrl: no library named\nU");
}
