/*
 * Tests an image item, which carries a name, a type and a description plus a link to a resource
 * library it does not own. The lookup tests link items to a library filled by hand and compare the
 * returned bitmap by address, which shows that the library's own object is handed out and not a
 * copy. The stream tests fix the stored form, three texts with a four-byte length before each.
 * They then cut loads and saves short at chosen bytes to pin down what the item or the stream
 * holds after the error.
 */
#include "imglib/ImageDataItem.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"
#include "reslib/ResLibErrors.h"
#include "testsupport/ExpectError.h"

using namespace imgtest;

class ImageDataItemLookup : public testing::Test {
  protected:
    void SetUp() override {
        auto bitmap = Solid(3, 2, 0x102030);
        // Taken before the move, which leaves bitmap null; the tests compare lookups against this
        // address.
        defaultBitmap_ = bitmap.get();
        hand_.Put("default", "bmp", std::move(bitmap));
        hand_.Put("notes", "txt", std::make_unique<TStringList>());
        hand_.PutUndefined("hole", "bmp");
    }

    // The item dies on return, yet the pointer stays good because the bitmap belongs to hand_,
    // which lives as long as the fixture.
    const TBitmap* Lookup(const std::string& name, const std::string& type) {
        auto item = CreateImageDataItem(name, type, "");
        item->SetLibrary(&hand_.lib);
        return item->GetBitmap();
    }

    HandLibrary hand_;
    const TBitmap* defaultBitmap_ = nullptr;
};

TEST_F(ImageDataItemLookup, FindsTheResourceRegardlessOfLetterCase) {
    EXPECT_EQ(Lookup("default", "bmp"), defaultBitmap_);
    EXPECT_EQ(Lookup("DEFAULT", "BMP"), defaultBitmap_);
    EXPECT_EQ(Lookup("Default", "Bmp"), defaultBitmap_);
}

TEST_F(ImageDataItemLookup, GivesNothingWithoutLibraryOrResource) {
    // Name and type must both match: "default" is held, but as "bmp".
    EXPECT_EQ(Lookup("default", "jpg"), nullptr);
    EXPECT_EQ(Lookup("missing", "bmp"), nullptr);
    EXPECT_EQ(Lookup("", ""), nullptr);

    TImageDataItem fresh;
    EXPECT_EQ(fresh.ImageName(), "");
    EXPECT_EQ(fresh.ImageType(), "");
    EXPECT_EQ(fresh.Description(), "");
    EXPECT_EQ(fresh.Library(), nullptr);
    EXPECT_EQ(fresh.GetBitmap(), nullptr);

    // A name that the library holds is still nothing without the link.
    auto unlinked = CreateImageDataItem("default", "bmp", "");
    EXPECT_EQ(unlinked->Library(), nullptr);
    EXPECT_EQ(unlinked->GetBitmap(), nullptr);
}

TEST_F(ImageDataItemLookup, ATextResourceIsAnInvalidCast) {
    // The entry is found but holds a TStringList, so the request throws, where a missing entry
    // gives null.
    ExpectError<EInvalidCast>([&] { Lookup("notes", "txt"); }, "Invalid class typecast");
}

TEST_F(ImageDataItemLookup, LibraryErrorsPassThrough) {
    // The entry exists without content. The library's own exception has to reach the caller and
    // must not be turned into null.
    ExpectError<EzrResStream>([&] { Lookup("hole", "bmp"); }, "Resource not defined");
}

TEST_F(ImageDataItemLookup, EveryRequestLooksTheNameUpAgain) {
    auto other = Solid(1, 1, 0xABCDEF);
    const TBitmap* otherBitmap = other.get();
    hand_.Put("other", "bmp", std::move(other));

    auto item = CreateImageDataItem("default", "bmp", "");
    auto twin = CreateImageDataItem("DEFAULT", "bmp", "");
    item->SetLibrary(&hand_.lib);
    twin->SetLibrary(&hand_.lib);
    EXPECT_EQ(item->GetBitmap(), defaultBitmap_);
    EXPECT_EQ(item->GetBitmap(), defaultBitmap_);
    EXPECT_EQ(twin->GetBitmap(), defaultBitmap_);

    // The new name counts from the next request on, so an item must not hold on to the bitmap it
    // gave before. With the type changed too, the pair is "other" and "txt", which the library
    // does not hold.
    item->SetImageName("other");
    EXPECT_EQ(item->GetBitmap(), otherBitmap);
    item->SetImageType("txt");
    EXPECT_EQ(item->GetBitmap(), nullptr);

    // Destroying an item leaves the library's bitmap alone.
    twin.reset();
    EXPECT_EQ(hand_.lib.FindResource("default", "bmp")->KeptObject(), defaultBitmap_);
    EXPECT_EQ(defaultBitmap_->Pixel(2, 1), 0x102030u);
}

TEST(ImageDataItemStream, TheWorkedItemTakesTwentyTwoBytes) {
    TMemoryStream stream;
    CreateImageDataItem("default", "bmp", "")->SaveToStream(stream);
    // Four length bytes and the characters for each text: 4 + 7, 4 + 3 and 4 + 0 make 22. The size
    // is passed because the string would otherwise end at the first zero byte.
    const std::string expected = std::string("\x07\0\0\0default\x03\0\0\0bmp\0\0\0\0", 22);
    EXPECT_EQ(Contents(stream), expected);
}

TEST(ImageDataItemStream, LoadRestoresTheThreeTextsAndKeepsTheLink) {
    const std::string texts[][3] = {
        {"default", "bmp", ""},
        {"", "", ""},
        {"(floor__24-9-white granite", "BMP", "free text"},
        {std::string("a\0b\xff", 4), "x", std::string(300, 'd')},
    };
    for (const auto& t : texts) {
        TMemoryStream stream;
        CreateImageDataItem(t[0], t[1], t[2])->SaveToStream(stream);
        // The three lengths take 12 bytes, so the last row needs 12 + 4 + 1 + 300 = 317. Its zero
        // byte counts like any other character.
        EXPECT_EQ(stream.Size(),
                  static_cast<std::int64_t>(12 + t[0].size() + t[1].size() + t[2].size()));

        HandLibrary hand;
        auto loaded = CreateImageDataItem("old name", "old type", "old description");
        loaded->SetLibrary(&hand.lib);
        stream.SetPosition(0);
        loaded->LoadFromStream(stream);
        EXPECT_EQ(loaded->ImageName(), t[0]);
        EXPECT_EQ(loaded->ImageType(), t[1]);
        EXPECT_EQ(loaded->Description(), t[2]);
        EXPECT_EQ(loaded->Library(), &hand.lib);
        EXPECT_EQ(stream.Position(), stream.Size());
    }
}

TEST(ImageDataItemStream, ALoadCutShortKeepsWhatWasRead) {
    struct Case {
        const char* what;
        std::string bytes;
        std::int64_t claimedSize;  // 0: the stream's own size
        std::string name, type, description;
    };
    const std::string head = Text("default");
    // A text that breaks off replaces the old value with what arrived, and the texts after it keep
    // theirs. Length 3 with two bytes left gives "bm"; if the stream claims 1000 bytes, all three
    // places are made and the last stays blank. Length -1 gives an empty text, and 0x7FFFFFFF is
    // cut to the three bytes left.
    const Case cases[] = {
        {"inside the first length", std::string("\x07\0", 2), 0, "n", "t", "d"},
        {"inside the second text", head + Int32(3) + "bm", 0, "default", "bm", "d"},
        {"inside the second text, the stream promising more", head + Int32(3) + "bm", 1000,
         "default", "bm ", "d"},
        {"a negative second length", head + Int32(-1) + "bmp", 0, "default", "", "d"},
        {"a length far beyond the stream", head + Int32(0x7FFFFFFF) + "bmp", 0, "default", "bmp",
         "d"},
        {"before the third text", head + Text("bmp"), 0, "default", "bmp", "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = CreateImageDataItem("n", "t", "d");
        ShrunkStream stream(c.bytes, c.claimedSize != 0
                                         ? c.claimedSize
                                         : static_cast<std::int64_t>(c.bytes.size()));
        ExpectError<EReadError>([&] { item->LoadFromStream(stream); }, "Stream read error");
        EXPECT_EQ(item->ImageName(), c.name);
        EXPECT_EQ(item->ImageType(), c.type);
        EXPECT_EQ(item->Description(), c.description);
        // Room is only ever made for bytes the stream holds.
        EXPECT_LT(item->ImageType().capacity(), 1000u);
    }
}

TEST(ImageDataItemStream, ASaveRefusedMidwayLeavesWhatWasWritten) {
    // The name fills bytes 0 to 10, the type 11 to 17 and the last length 18 to 21. The stream
    // thus fills up at once, inside the first length, inside the name, between two texts and one
    // byte before the end.
    for (std::size_t capacity : {0u, 3u, 9u, 11u, 21u}) {
        FullStream stream(capacity);
        try {
            CreateImageDataItem("default", "bmp", "")->SaveToStream(stream);
            // Needed because a save that raised nothing would still leave the stream at the
            // expected size.
            ADD_FAILURE() << "no error at capacity " << capacity;
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), "Stream write error");
        }
        EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(capacity));
    }
}
