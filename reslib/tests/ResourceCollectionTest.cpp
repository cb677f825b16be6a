/*
 * Takes library files through the collection from disk and back. The bytes come from a fixed
 * example or from WriteLibrary, are stored in a file, then opened, searched and decoded. A
 * deletion reaches the file when a writable collection closes, so the last test closes before it
 * reads the file again.
 */
#include "reslib/ResourceCollection.h"

#include "LibraryFileTest.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/StringList.h"
#include "reslib/LibraryWriter.h"
#include "testsupport/LibraryBytes.h"

class LibraryTest : public LibraryFileTest {};

TEST_F(LibraryTest, OpensTheWorkedExample) {
    const std::string bytes = libbytes::WorkedExample();
    // The parts add up to 284: 8 for the header, 246 of data, 4 for the count and 26 for the
    // entry. The directory therefore starts at 8 + 246 = 254.
    ASSERT_EQ(bytes.size(), 284u);
    TzrResourceCollection lib;
    lib.Open(Write(bytes), true);
    ASSERT_EQ(lib.Count(), 1);
    TzrResourceItem* item = lib.FindResource("DEFAULT", "Bmp");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ResOffset(), 8);
    EXPECT_EQ(item->ResSize(), 246);
    auto stream = item->CreateResStream();
    EXPECT_EQ(stream->Size(), 246);
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(lib.DirOffset(), 254);
}

TEST_F(LibraryTest, WriterOutputReadsBackAndDecodesText) {
    TMemoryStream out;
    WriteLibrary(out, {{"notes", "TXT", {'a', '\r', '\n', 'b'}}, {"blob", "gif", {1, 2}}});
    const std::string path =
        Write(std::string(reinterpret_cast<const char*>(out.Memory()), out.Bytes().size()));
    TzrResourceCollection lib;
    lib.Open(path, true);
    auto* lines = dynamic_cast<TStringList*>(lib.FindResource("notes", "txt")->ResObject());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->Lines(), (std::vector<std::string>{"a", "b"}));
    // The second lookup must lead to the same kept object, not to a new decode.
    EXPECT_EQ(lib.FindResource("notes", "txt")->ResObject(), lines);
    EXPECT_EQ(lib.FindResource("blob", "gif")->ResObject(), nullptr);
}

TEST_F(LibraryTest, FreeingAnItemWritesTheShorterDirectoryBackInPlace) {
    TMemoryStream out;
    WriteLibrary(out, {{"a", "bmp", {1}}, {"b", "bmp", {2}}});
    const std::string original(reinterpret_cast<const char*>(out.Memory()), out.Bytes().size());
    const std::string path = Write(original);
    {
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Delete(0);
        lib.Close();
    }
    const std::string after = Slurp(path);
    // The new directory is one 20-byte entry shorter, yet the file keeps its 54 bytes: the old
    // tail stays behind it, unread because the count is now 1.
    ASSERT_EQ(after.size(), original.size());
    // These are the 8 header bytes and both data bytes. The deleted resource's byte stays, so the
    // directory offset and the other entry's offset remain right.
    EXPECT_EQ(after.substr(0, 10), original.substr(0, 10));
    TzrResourceCollection lib;
    lib.Open(path, true);
    ASSERT_EQ(lib.Count(), 1);
    EXPECT_EQ(lib.Item(0).ResName(), "b");
}
