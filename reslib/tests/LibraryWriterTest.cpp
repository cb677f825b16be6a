// Writing whole new library files.

#include "reslib/LibraryWriter.h"

#include "LibraryFileTest.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/FullStream.h"
#include "testsupport/LibraryBytes.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Gives the whole file as a string, so it can be compared with one put together from the libbytes
// helpers.
std::string Written(const std::vector<LibraryEntry>& entries) {
    TMemoryStream out;
    WriteLibrary(out, entries);
    return {out.Bytes().begin(), out.Bytes().end()};
}

}  // namespace

class LibraryWriter : public LibraryFileTest {};

// The header holds the offset of the directory, which follows the data and starts with the entry
// count. With no entries that is 8, right after the header. With "xyz" and "12" it is 8 + 5 = 13,
// and the two resources start at 8 and 11. A resource without data gets -1 for both offset and
// size.
TEST_F(LibraryWriter, WritesTheLayoutOfTheFormat) {
    EXPECT_EQ(Written({{"default", "bmp", Bytes(libbytes::SmallBitmapFile())}}),
              libbytes::WorkedExample());
    EXPECT_EQ(Written({}), Header(8) + Int32(0));
    EXPECT_EQ(Written({{"a", "txt", Bytes("xyz")}, {"", "", Bytes("12")}, {"a", "txt", {}}}),
              Header(13) + "xyz12" + Int32(3) + Entry("a", "txt", 8, 3) + Entry("", "", 11, 2) +
                  Entry("a", "txt", -1, -1));
}

TEST_F(LibraryWriter, WhatItWritesOpensWritableAndSurvivesAWriteBack) {
    const std::vector<LibraryEntry> entries = {{"notes", "TXT", Bytes("a\r\nb")},
                                               {"blob", "gif", Bytes("\x01\x02")},
                                               {"notes", "TXT", Bytes("second")}};
    const std::string path = Write(Written(entries));
    {
        TzrResourceCollection lib;
        lib.Open(path, false);
        ASSERT_EQ(lib.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            const auto& e = entries[static_cast<std::size_t>(i)];
            EXPECT_EQ(lib.Item(i).ResName(), e.Name);
            EXPECT_EQ(lib.Item(i).ResType(), e.Type);
            const auto bytes = lib.Item(i).CreateResStream();
            EXPECT_EQ(bytes->Bytes(), e.Data);
        }
        // Nothing calls Close here, so the shortened directory has to reach the file when the
        // collection is destroyed at the end of this block. The file is opened again only after
        // that.
        lib.Delete(1);
    }
    TzrResourceCollection lib;
    lib.Open(path, true);
    ASSERT_EQ(lib.Count(), 2);
    // Lookup ignores letter case in name and type, and of two equal entries it gives the first.
    EXPECT_EQ(lib.FindResource("NOTES", "txt"), &lib.Item(0));
    // The third entry has moved up to index 1 and still finds its own data.
    EXPECT_EQ(lib.Item(1).CreateResStream()->Bytes(), Bytes("second"));
}

TEST_F(LibraryWriter, AShortWriteIsAWriteError) {
    // The header and 12 of the 30 data bytes fit.
    FullStream out(20);
    EXPECT_THROW(WriteLibrary(out, {{"name", "txt", Bytes(std::string(30, 'x'))}}), EWriteError);
}
