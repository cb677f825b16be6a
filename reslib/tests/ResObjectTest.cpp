// The object a resource decodes to: chosen by its type, made once and kept.

#include "LibraryFileTest.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/ExpectError.h"
#include "testsupport/LibraryBytes.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

class ResObject : public LibraryFileTest {
  protected:
    // A library of one resource with the given type and bytes; its item.
    TzrResourceItem& OpenOne(TzrResourceCollection& lib, const std::string& type,
                             const std::string& bytes) {
        // The directory follows the data, so its offset is 8 plus the size: the 8 bytes of
        // "one\r\ntwo" put it at 16. The count of 1 and the entry come next, the entry pointing
        // back to offset 8. The returned item belongs to the collection and must not be used after
        // that is closed.
        const auto size = static_cast<std::int32_t>(bytes.size());
        lib.Open(Write(Header(8 + size) + bytes + Int32(1) + Entry("r", type, 8, size)), true);
        return lib.Item(0);
    }

    // Where the shared library stream stands: every copy of the bytes moves it.
    static void Park(TzrResourceCollection& lib) { lib.LibraryStream()->SetPosition(1); }
    // Position 1 works as a marker because the resource's data starts at offset 8, so reading it
    // cannot leave the stream there. Park must come before the call being watched.
    static bool TouchedTheFile(TzrResourceCollection& lib) {
        return lib.LibraryStream()->Position() != 1;
    }
};

TEST_F(ResObject, TextTypesInAnyLetterCaseGiveTheLinesReadOnce) {
    for (const std::string& type :
         std::vector<std::string>{"txt", "TXT", "Txt", "pas", "PAS", "pAs"}) {
        TzrResourceCollection lib;
        TzrResourceItem& item = OpenOne(lib, type, "one\r\ntwo");
        Park(lib);
        TObject* first = item.ResObject();
        EXPECT_TRUE(TouchedTheFile(lib));
        auto* lines = dynamic_cast<TStringList*>(first);
        ASSERT_NE(lines, nullptr) << type;
        EXPECT_EQ(lines->Lines(), (std::vector<std::string>{"one", "two"}));
        // KeptObject() shows what is stored without decoding, so it tells a kept object from a
        // freshly made one.
        EXPECT_EQ(item.KeptObject(), first);

        // Parked again because the first read moved the stream; without this the check below would
        // still see that read.
        Park(lib);
        EXPECT_EQ(item.ResObject(), first) << "the same object";
        EXPECT_FALSE(TouchedTheFile(lib)) << "the second read does not touch the file";
    }
}

TEST_F(ResObject, SplitsTextAtEveryLineEndAndStopsAtAZeroByte) {
    // The pair \r\n counts as one line end, while \r and \n alone count as one each, so \n\n
    // leaves an empty line between. A line end at the very end adds no further line: "a\rb\r" has
    // two. High bytes pass through unchanged.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"x\r\ny\n\nz", {"x", "y", "", "z"}},       {"\r\n", {""}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}}, {"a\rb\r", {"a", "b"}},
        {"\xE9t\xE9\x81", {"\xE9t\xE9\x81"}},
    };
    for (const auto& c : cases) {
        TzrResourceCollection lib;
        auto* lines = dynamic_cast<TStringList*>(OpenOne(lib, "txt", c.bytes).ResObject());
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->Lines(), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_F(ResObject, OtherTypesGiveNothingAndCopyTheBytesOnEveryRead) {
    // Several of these are near misses of known types, such as "jpe" and " txt". Apart from letter
    // case the type must match in full, with no trimming and no prefix match.
    for (const std::string& type :
         std::vector<std::string>{"gif", "", "bmpx", "jpe", "text", " txt", "tx", "JPEG2"}) {
        TzrResourceCollection lib;
        TzrResourceItem& item = OpenOne(lib, type, "some bytes");
        // A null result is not remembered, so the second read has to copy the bytes again. Parking
        // inside the loop checks the two reads separately.
        for (int read = 0; read < 2; ++read) {
            Park(lib);
            EXPECT_EQ(item.ResObject(), nullptr) << testing::PrintToString(type);
            EXPECT_TRUE(TouchedTheFile(lib)) << "read " << read;
            EXPECT_EQ(item.KeptObject(), nullptr);
        }
    }
}

TEST_F(ResObject, AResourceWithoutDataFailsBeforeItsTypeIsLookedAt) {
    for (const std::string& type : std::vector<std::string>{"gif", "txt", "bmp", "jpg"}) {
        TzrResourceCollection lib;
        // The offset of -1 makes the resource undefined although the file does hold a data byte.
        // Even "gif", which otherwise gives null, has to fail here, so the check comes before the
        // choice by type.
        lib.Open(Write(Header(9) + "x" + Int32(1) + Entry("r", type, -1, 1)), true);
        try {
            lib.Item(0).ResObject();
            ADD_FAILURE() << type;
        } catch (const EzrResStream& e) {
            EXPECT_EQ(e.Message(), "Resource not defined") << type;
        }
    }
}

TEST_F(ResObject, WithoutALibraryStreamOrPastTheEndNothingIsKept) {
    TzrResourceCollection lib;
    // The entry claims bytes 8 to 57 of a file that is 8 + 1 + 4 + 20 = 33 bytes long. Opening
    // still works; the error comes when the data is read.
    lib.Open(Write(Header(9) + "x" + Int32(1) + Entry("r", "txt", 8, 50)), true);
    EXPECT_THROW(lib.Item(0).ResObject(), EReadError);
    EXPECT_EQ(lib.Item(0).KeptObject(), nullptr);
    lib.Close();

    // An item can be added to a closed collection and filled from an entry in memory. Its offset
    // and size are valid, so the missing library stream is what stops it.
    TzrResourceItem& item = lib.Add();
    TMemoryStream entry(std::vector<std::uint8_t>{});
    const std::string bytes = Entry("r", "txt", 8, 1);
    entry.WriteBuffer(bytes.data(), bytes.size());
    // WriteBuffer left the position at the end, where LoadFromStream would find nothing.
    entry.SetPosition(0);
    item.LoadFromStream(entry);
    ExpectError<EzrResStream>([&] { item.ResObject(); }, "No library stream defined");
    EXPECT_EQ(item.KeptObject(), nullptr);
}

TEST_F(ResObject, AFailedDecodeKeepsNothingAndTheNextReadTriesAgain) {
    TzrResourceCollection lib;
    TzrResourceItem& item = OpenOne(lib, "bmp", "not a bitmap\nat all");
    for (int read = 0; read < 2; ++read) {
        Park(lib);
        // The failure is not remembered either: the second pass copies the bytes and tries the
        // decoder again.
        EXPECT_THROW(item.ResObject(), EInvalidGraphic);
        EXPECT_TRUE(TouchedTheFile(lib)) << "read " << read << " decoded anew";
        EXPECT_EQ(item.KeptObject(), nullptr);
    }
    // With nothing kept, the new type takes effect on the next read, and the same bytes now decode
    // as two lines.
    item.SetResType("txt");
    auto* lines = dynamic_cast<TStringList*>(item.ResObject());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->Count(), 2);
}

TEST_F(ResObject, WritingNothingOverAKeptObjectMakesTheNextReadDecodeAgain) {
    TzrResourceCollection lib;
    TzrResourceItem& item = OpenOne(lib, "txt", "a");
    TObject* first = item.ResObject();
    // Storing null empties the slot and passes the old object to the caller, so "taken" keeps it
    // alive until the test ends. The next read finds nothing kept and goes back to the file.
    std::unique_ptr<TObject> taken = item.SetResObject(nullptr);
    EXPECT_EQ(taken.get(), first);
    Park(lib);
    TObject* second = item.ResObject();
    EXPECT_TRUE(TouchedTheFile(lib));
    ASSERT_NE(dynamic_cast<TStringList*>(second), nullptr);
}
