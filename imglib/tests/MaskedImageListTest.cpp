/*
 * Tests a layer made of one mask item, the mask's origin and an ordered list of textures. The
 * layer owns its items but merely points to the library and the list box, and it hands the library
 * on to items whether they arrive before or after the link is set. Its stream holds the mask, X,
 * Y, the texture count and then the textures. Loading fills items that are already there, so a
 * layer has to be built with its mask and the right number of textures first. The tests with short
 * or full streams rest on one difference: texts report a failed transfer, while the origin and the
 * count do not.
 */
#include "imglib/MaskedImageList.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "imglib/ImgLibErrors.h"
#include "platform/core/Errors.h"
#include "testsupport/ExpectError.h"

using namespace imgtest;

namespace {

// The demo's kind of layer: a mask at (0, 172) and two textures.
std::unique_ptr<TMaskedImageList> CabinetLayer() {
    auto list = std::make_unique<TMaskedImageList>();
    list->SetLayerName("Cabinet");
    list->SetMask(CreateImageDataItem("(cabinet__cabinet_mask_0-172", "bmp", ""));
    list->SetMaskOrigin({0, 172});
    list->AddTexture(CreateImageDataItem("(cabinet__14-4-quillon", "bmp", ""));
    list->AddTexture(CreateImageDataItem("(cabinet__11-1-11", "bmp", "second"));
    return list;
}

// The expected bytes, put together from the same parts by hand: 43 for the mask item, 12 for X, Y
// and the count, then 37 and 38 for the textures, 130 in all. The layer name is not among them.
const std::string kCabinetStream = Item("(cabinet__cabinet_mask_0-172", "bmp") + Int32(0) +
                                   Int32(172) + Int32(2) + Item("(cabinet__14-4-quillon", "bmp") +
                                   Item("(cabinet__11-1-11", "bmp", "second");

}  // namespace

TEST(MaskedImageList, StartsEmpty) {
    TMaskedImageList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Mask(), nullptr);
    EXPECT_EQ(list.MaskOrigin(), (TPoint{0, 0}));
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(list.Library(), nullptr);
    EXPECT_EQ(list.ListBox(), nullptr);
    EXPECT_EQ(list.LayerName(), "");
}

TEST(MaskedImageList, TexturesAreKeptInOrderAndIndexedWithListErrors) {
    TMaskedImageList list;
    EXPECT_EQ(list.AddTexture(CreateImageDataItem("a", "bmp", "")), 0);
    EXPECT_EQ(list.AddTexture(CreateImageDataItem("b", "bmp", "")), 1);
    EXPECT_EQ(list.AddTexture(CreateImageDataItem("c", "bmp", "")), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetTexture(0).ImageName(), "a");
    EXPECT_EQ(list.GetTexture(2).ImageName(), "c");
    // Just below the range, just past its end, and the smallest int, written as a difference
    // because 2147483648 does not fit an int.
    ExpectListIndexErrors({-1, 3, -2147483647 - 1}, [&](int index) { list.GetTexture(index); });
    // A null item is refused before the list changes, so the count stays at 3.
    EXPECT_THROW(list.AddTexture(nullptr), ErilImageData);
    EXPECT_EQ(list.Count(), 3);
}

TEST(MaskedImageList, TheLibraryReachesMaskAndEveryTexture) {
    HandLibrary first, second;
    TMaskedImageList list;
    // Added before any library is set, to show that SetLibrary reaches items already held and not
    // just later ones.
    list.AddTexture(CreateImageDataItem("early", "bmp", ""));
    list.SetMask(CreateImageDataItem("mask", "bmp", ""));
    EXPECT_EQ(list.GetTexture(0).Library(), nullptr);

    list.SetLibrary(&first.lib);
    EXPECT_EQ(list.Library(), &first.lib);
    EXPECT_EQ(list.Mask()->Library(), &first.lib);
    EXPECT_EQ(list.GetTexture(0).Library(), &first.lib);

    // Items that come after the link pick it up on entry, and so does a mask that replaces
    // another.
    list.AddTexture(CreateImageDataItem("late", "bmp", ""));
    EXPECT_EQ(list.GetTexture(1).Library(), &first.lib);
    list.SetMask(CreateImageDataItem("new mask", "bmp", ""));
    EXPECT_EQ(list.Mask()->Library(), &first.lib);

    list.SetLibrary(&second.lib);
    EXPECT_EQ(list.Mask()->Library(), &second.lib);
    EXPECT_EQ(list.GetTexture(0).Library(), &second.lib);
    EXPECT_EQ(list.GetTexture(1).Library(), &second.lib);
    // Null is passed on too, so no item keeps pointing to a library the layer has let go.
    list.SetLibrary(nullptr);
    EXPECT_EQ(list.GetTexture(1).Library(), nullptr);
}

TEST(MaskedImageList, AReplacedMaskGoesBackToTheCaller) {
    std::vector<std::string> freed;
    TMaskedImageList list;
    auto firstMask = std::make_unique<LoggedItem>(freed, "first");
    TImageDataItem* first = firstMask.get();
    // There was no mask before, so nothing comes back.
    EXPECT_EQ(list.SetMask(std::move(firstMask)), nullptr);
    EXPECT_EQ(list.Mask(), first);

    std::unique_ptr<TImageDataItem> replaced =
        list.SetMask(std::make_unique<LoggedItem>(freed, "second"));
    EXPECT_EQ(replaced.get(), first);
    EXPECT_EQ(list.Mask()->ImageName(), "second");
    // The old mask is still alive, now owned by replaced. A layer that freed it would have logged
    // "first" here.
    EXPECT_TRUE(freed.empty());

    // The refusal must come before the swap, or the layer would lose the mask it has.
    EXPECT_THROW(list.SetMask(nullptr), ErilImageData);
    EXPECT_EQ(list.Mask()->ImageName(), "second");
}

TEST(MaskedImageList, DestructionFreesMaskThenTexturesButNotItsLinks) {
    // Declared before the list, so the log outlives the items that write to it when they are
    // destroyed.
    std::vector<std::string> freed;
    HandLibrary hand;
    hand.Put("t0", "bmp", Solid(1, 1, clBlack));
    TListBox picker;
    {
        TMaskedImageList list;
        list.AddTexture(std::make_unique<LoggedItem>(freed, "t0"));
        // Set between two textures, so the expected order cannot simply be the order in which the
        // items were added.
        list.SetMask(std::make_unique<LoggedItem>(freed, "mask"));
        list.AddTexture(std::make_unique<LoggedItem>(freed, "t1"));
        list.AddTexture(std::make_unique<LoggedItem>(freed, "t2"));
        list.SetLibrary(&hand.lib);
        list.SetListBox(&picker);
        // Has the library's bitmap in use through an item before the layer dies; the checks after
        // the block then show that the bitmap was not freed along with it.
        ASSERT_NE(list.GetTexture(0).GetBitmap(), nullptr);
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"mask", "t0", "t1", "t2"}));
    ASSERT_NE(hand.lib.FindResource("t0", "bmp"), nullptr);
    EXPECT_NE(hand.lib.FindResource("t0", "bmp")->KeptObject(), nullptr);
}

TEST(MaskedImageListStream, TheCabinetLayerIsNineStringsAndThreeIntegers) {
    auto list = CabinetLayer();
    // A selection is made so that the comparison would reveal it if it were saved.
    list->SetSelectedIndex(1);
    TMemoryStream stream;
    list->SaveToStream(stream);
    EXPECT_EQ(Contents(stream), kCabinetStream);
}

TEST(MaskedImageListStream, LoadFillsTheItemsTheListHolds) {
    HandLibrary hand;
    TListBox picker;
    TMaskedImageList list;
    list.SetLayerName("kept");
    list.SetMask(CreateImageDataItem("m", "t", "d"));
    list.SetMaskOrigin({-5, 9});
    list.AddTexture(CreateImageDataItem("x", "y", "z"));
    // Two textures to match the count of 2 in the stream; loading creates none. Their old texts
    // differ from the stored ones, so an item left unfilled would show.
    list.AddTexture(CreateImageDataItem("", "", ""));
    list.SetSelectedIndex(1);
    list.SetListBox(&picker);
    list.SetLibrary(&hand.lib);

    auto stream = StreamOf(kCabinetStream);
    list.LoadFromStream(*stream);
    // The load stops exactly at its own end, so whatever is stored next can be read from there.
    EXPECT_EQ(stream->Position(), stream->Size());
    EXPECT_EQ(list.Mask()->ImageName(), "(cabinet__cabinet_mask_0-172");
    EXPECT_EQ(list.Mask()->ImageType(), "bmp");
    EXPECT_EQ(list.Mask()->Description(), "");
    EXPECT_EQ(list.MaskOrigin(), (TPoint{0, 172}));
    EXPECT_EQ(list.GetTexture(0).ImageName(), "(cabinet__14-4-quillon");
    EXPECT_EQ(list.GetTexture(1).ImageName(), "(cabinet__11-1-11");
    EXPECT_EQ(list.GetTexture(1).Description(), "second");
    // Name, selection, list box and library are not in the stream, so a load must leave them as
    // they were.
    EXPECT_EQ(list.LayerName(), "kept");
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_EQ(list.ListBox(), &picker);
    EXPECT_EQ(list.Library(), &hand.lib);
    EXPECT_EQ(list.GetTexture(1).Library(), &hand.lib);
}

TEST(MaskedImageListStream, AStoredTextureCountThatDiffersIsRefusedBeforeAnyTexture) {
    // Below and above the stored count of 2, with none as the extreme.
    for (int holds : {0, 1, 3}) {
        SCOPED_TRACE(holds);
        TMaskedImageList list;
        list.SetMask(CreateImageDataItem("m", "t", "d"));
        for (int i = 0; i < holds; ++i) {
            list.AddTexture(CreateImageDataItem("old", "old", "old"));
        }
        auto stream = StreamOf(kCabinetStream);
        try {
            list.LoadFromStream(*stream);
            ADD_FAILURE() << "no error";
        } catch (const ErilImageData& e) {
            EXPECT_EQ(e.Message(), "Texture count in stream (2) differs from the layer's (" +
                                       std::to_string(holds) + ")");
        }
        // What came before the count has been read; no texture has.
        EXPECT_EQ(list.Mask()->ImageName(), "(cabinet__cabinet_mask_0-172");
        EXPECT_EQ(list.MaskOrigin(), (TPoint{0, 172}));
        for (int i = 0; i < holds; ++i) {
            EXPECT_EQ(list.GetTexture(i).ImageName(), "old");
        }
        // The mask item takes 43 bytes, and X, Y and the count 12 more, so reading stops at 55,
        // right before the first texture.
        EXPECT_EQ(stream->Position(), static_cast<std::int64_t>(
                                          Item("(cabinet__cabinet_mask_0-172", "bmp").size() + 12));
    }
}

TEST(MaskedImageListStream, AStreamEndingEarly) {
    const std::string mask = Item("m2", "bmp");
    struct Case {
        const char* what;
        std::string bytes;
        int textures;
        bool fails;
        TPoint origin;
    };
    // A short read of X, Y or the count raises nothing by itself; the error comes from the next
    // text, so it needs a texture to read. A count that breaks off is not compared either: with
    // one texture, the lone byte 1 and the three bytes starting with 5 both end in EReadError, not
    // in a count error. Bytes that did arrive are kept. Y starts as 0x55667788, stored as 88 77 66
    // 55, so AA BB over its first two bytes gives 0x5566BBAA.
    const Case cases[] = {
        {"inside Y, no textures", mask + Int32(7) + "\xAA\xBB", 0, false, {7, 0x5566BBAA}},
        {"inside Y, textures to read", mask + Int32(7) + "\xAA\xBB", 1, true, {7, 0x5566BBAA}},
        {"before the origin", mask, 0, false, {0x11223344, 0x55667788}},
        {"inside the count", mask + Int32(1) + Int32(2) + "\x01", 1, true, {1, 2}},
        {"inside the count, no textures", mask + Int32(1) + Int32(2) + "\x02", 0, false, {1, 2}},
        {"three bytes of the count",
         mask + Int32(1) + Int32(2) + std::string("\x05\0\0", 3),
         1,
         true,
         {1, 2}},
        {"inside a texture", mask + Int32(1) + Int32(2) + Int32(1) + Text("t"), 1, true, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMaskedImageList list;
        list.SetMask(CreateImageDataItem("m", "t", "d"));
        // Eight different bytes, so the result tells which of them the load has replaced.
        list.SetMaskOrigin({0x11223344, 0x55667788});
        for (int i = 0; i < c.textures; ++i) {
            list.AddTexture(CreateImageDataItem("old", "old", "old"));
        }
        auto stream = StreamOf(c.bytes);
        if (c.fails) {
            EXPECT_THROW(list.LoadFromStream(*stream), EReadError);
        } else {
            EXPECT_NO_THROW(list.LoadFromStream(*stream));
        }
        EXPECT_EQ(list.Mask()->ImageName(), "m2");
        EXPECT_EQ(list.MaskOrigin(), c.origin);
    }
}

TEST(MaskedImageListStream, WritesThatAreRefused) {
    const auto full = kCabinetStream.size();
    const auto maskBytes = Item("(cabinet__cabinet_mask_0-172", "bmp").size();
    // Origin and count go out unchecked; only the texts report a refusal.
    struct Case {
        std::size_t capacity;
        bool fails;
    };
    // Capacity 5 ends one character into the mask's name. maskBytes + 6 ends two bytes into Y,
    // where the refusal surfaces at the first texture's text. full - 1 lacks the last letter of
    // "second".
    for (const Case& c :
         {Case{5, true}, Case{maskBytes + 6, true}, Case{full - 1, true}, Case{full, false}}) {
        SCOPED_TRACE(c.capacity);
        FullStream stream(c.capacity);
        if (c.fails) {
            EXPECT_THROW(CabinetLayer()->SaveToStream(stream), EWriteError);
        } else {
            EXPECT_NO_THROW(CabinetLayer()->SaveToStream(stream));
        }
        // What was accepted is a plain prefix of the full stream: nothing is taken back after the
        // error, and nothing was skipped before it.
        EXPECT_EQ(Contents(stream), kCabinetStream.substr(0, c.capacity));
    }
    // Without textures a stream that ends inside the count takes what it can, silently.
    TMaskedImageList bare;
    bare.SetMask(CreateImageDataItem("(cabinet__cabinet_mask_0-172", "bmp", ""));
    // Room for X, Y and two of the count's four bytes. No text follows that could report the
    // refusal.
    FullStream stream(maskBytes + 10);
    EXPECT_NO_THROW(bare.SaveToStream(stream));
    EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(maskBytes + 10));
}

TEST(MaskedImageListStream, ALayerWithoutMaskItemIsRefused) {
    TMaskedImageList list;
    list.AddTexture(CreateImageDataItem("t", "bmp", ""));
    TMemoryStream out;
    EXPECT_THROW(list.SaveToStream(out), ErilImageData);
    // The missing mask is noticed before the first byte moves, so neither stream advances and the
    // texture keeps its name.
    EXPECT_EQ(out.Size(), 0);
    auto in = StreamOf(kCabinetStream);
    EXPECT_THROW(list.LoadFromStream(*in), ErilImageData);
    EXPECT_EQ(in->Position(), 0);
    EXPECT_EQ(list.GetTexture(0).ImageName(), "t");
}
