// The scene composition on a resource library read from a file, its pictures decoded by
// the library on first use.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "codec/PictureEncoders.h"
#include "imglib/RoScene.h"
#include "platform/core/Errors.h"
#include "platform/core/FileStream.h"
#include "platform/graphics/Picture.h"
#include "reslib/LibraryWriter.h"
#include "testsupport/TempFolderTest.h"

using namespace imgtest;

namespace {

// Appends the low byte first, whatever the byte order of the host: 62 becomes 3E 00 00 00. A
// colour 0x00RRGGBB therefore lands as blue, green, red, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// A 1-bit bitmap file of 4 x 2 pixels, rows given top first as 4 palette indices each, with
// the palette entries given (0x00RRGGBB).
std::vector<std::uint8_t> TwoColourBmp(const int (&rows)[2][4], TColor colour0, TColor colour1) {
    std::vector<std::uint8_t> out = {'B', 'M'};
    // The file size: 14 bytes of file header, 40 of info header, two palette entries of 4 bytes
    // and two rows of 4 bytes make 70.
    PutU32(out, 14 + 40 + 8 + 8);
    PutU32(out, 0);
    // Where the pixel rows start, right behind the palette: byte 62.
    PutU32(out, 14 + 40 + 8);
    PutU32(out, 40);
    PutU32(out, 4);               // width
    PutU32(out, 2);               // height, bottom-up
    // Two 16-bit fields written as one value, the low half first, so the bytes are 01 00 01 00.
    PutU32(out, 1 | (1u << 16));  // one plane, 1 bit a pixel
    // These 24 bytes fill the info header up to the 40 it declares, after the 16 written for size,
    // width, height and planes.
    for (int i = 0; i < 6; ++i) {
        PutU32(out, 0);  // no compression, sizes and resolutions left open
    }
    PutU32(out, colour0);  // stored blue, green, red, 0
    PutU32(out, colour1);
    // A positive height means the bottom row is stored first, so row 1 goes out before row 0.
    for (int row = 1; row >= 0; --row) {
        std::uint8_t bits = 0;
        for (int x = 0; x < 4; ++x) {
            // The leftmost pixel is the highest bit: {0, 1, 0, 1} gives 0x50 and {1, 1, 0, 0}
            // gives 0xC0.
            bits = static_cast<std::uint8_t>(bits | (rows[row][x] << (7 - x)));
        }
        PutU32(out, bits);  // the row's byte, padded to four
    }
    return out;
}

// Palette indices, not colours: a 0 is black with the palette (black, white) and white with the
// inverted one.
constexpr int kMaskRows[2][4] = {{0, 1, 0, 1}, {1, 1, 0, 0}};
constexpr TColor kWood = RGB(120, 80, 40);
constexpr TColor kBase = RGB(200, 200, 200);

}  // namespace

class LibrarySceneTest : public TempFolderTest {
  protected:
    void SetUp() override {
        base_ = Solid(6, 4, kBase);
        // One odd pixel in a corner makes the base asymmetric, so a flipped or mirrored decode
        // would differ from it.
        base_->SetPixel(5, 3, RGB(1, 2, 3));
        const std::string text = "line one\r\nline two\r\n";
        std::vector<LibraryEntry> entries = {
            {"default", "bmp", codec::EncodeBmp(*base_)},
            {"mask", "bmp", TwoColourBmp(kMaskRows, clBlack, clWhite)},
            {"mask inverted palette", "bmp", TwoColourBmp(kMaskRows, clWhite, clBlack)},
            {"wood", "bmp", codec::EncodeBmp(*Solid(4, 2, kWood))},
            {"notes", "txt", {text.begin(), text.end()}},
            {"clip", "gif", {'G', 'I', 'F', '8', '9', 'a'}},
        };
        const std::string path = Path("scene.zrl");
        {
            // The inner block ends the stream's life, and so closes the file, before Open reads
            // the same path.
            TFileStream file(path, TFileMode::Create);
            WriteLibrary(file, entries);
        }
        library_.Open(path, true);
    }
    void TearDown() override { library_.Close(); }

    // The item carries just a name and a type; the picture is looked up in the library when
    // GetBitmap is called.
    std::unique_ptr<TImageDataItem> Linked(const std::string& name, const std::string& type) {
        auto item = CreateImageDataItem(name, type, "");
        item->SetLibrary(&library_);
        return item;
    }

    std::unique_ptr<TBitmap> base_;
    TzrResourceCollection library_;
};

TEST_F(LibrarySceneTest, GetBitmapDecodesOnceAndHandsOutTheLibrarysBitmap) {
    auto item = Linked("DEFAULT", "Bmp");
    const TBitmap* bitmap = item->GetBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Difference(*bitmap, *base_), "");
    EXPECT_EQ(item->GetBitmap(), bitmap);
    // A second item for the same resource, and a temporary one: equal pointers show that the
    // bitmap belongs to the library and not to the item that asked first.
    EXPECT_EQ(Linked("default", "bmp")->GetBitmap(), bitmap);
    EXPECT_EQ(library_.FindResource("default", "bmp")->KeptObject(), bitmap);
}

TEST_F(LibrarySceneTest, ResourcesThatAreNoBitmap) {
    auto gif = Linked("clip", "gif");
    // Data that yields no picture gives null instead of an error, and asking again must give the
    // same answer.
    EXPECT_EQ(gif->GetBitmap(), nullptr);
    EXPECT_EQ(gif->GetBitmap(), nullptr);
    auto text = Linked("notes", "TXT");
    // Here the resource does yield an object, but one of another class, so the cast throws, on the
    // second call as on the first.
    EXPECT_THROW(text->GetBitmap(), EInvalidCast);
    EXPECT_THROW(text->GetBitmap(), EInvalidCast);
}

// Two-colour masks arrive in the one pixel format: black all bits 0, white all bits 1,
// whichever palette entry holds which.
TEST_F(LibrarySceneTest, TwoColourMasksComposeLikeTrueColourOnes) {
    for (const char* name : {"mask", "mask inverted palette"}) {
        SCOPED_TRACE(name);
        const bool inverted = std::string(name) != "mask";
        // The item is gone after this statement; the bitmap stays valid because the library keeps
        // it.
        const TBitmap* mask = Linked(name, "bmp")->GetBitmap();
        ASSERT_NE(mask, nullptr);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Inverting the palette swaps the colours: index 0 is black for "mask", while for
                // the other (true != true) is false, hence white.
                const bool black = (kMaskRows[y][x] == 0) != inverted;
                EXPECT_EQ(mask->Pixel(x, y), black ? clBlack : clWhite) << x << "," << y;
            }
        }

        TMaskedImageList layer;
        layer.SetMask(CreateImageDataItem(name, "bmp", ""));
        layer.AddTexture(CreateImageDataItem("wood", "bmp", ""));
        // Called after the mask and texture are set, so it has to reach items the layer already
        // holds.
        layer.SetLibrary(&library_);
        layer.SetMaskOrigin({1, 1});
        auto canvas = Solid(6, 4, kBase);
        layer.DrawTexture(canvas->Canvas(), 0);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool inMask = x >= 1 && x < 5 && y >= 1 && y < 3;
                // inMask comes first so that the mask rows are not indexed outside their 4 x 2
                // cells.
                const bool black = inMask && (kMaskRows[y - 1][x - 1] == 0) != inverted;
                EXPECT_EQ(canvas->Pixel(x, y), black ? kWood : kBase) << x << "," << y;
            }
        }
    }
}

TEST_F(LibrarySceneTest, TheSceneComposesFromTheLibrary) {
    TPicture target;
    TRoScene scene;
    scene.SetLibrary(&library_);
    scene.SetTarget(&target);
    scene.SetBaseImage(CreateImageDataItem("default", "bmp", ""));
    EXPECT_EQ(Difference(scene.WorkBitmap(), *base_), "");
    EXPECT_FALSE(target.HasBitmap());

    auto layer = std::make_unique<TMaskedImageList>();
    layer->SetMask(CreateImageDataItem("mask", "bmp", ""));
    // At {2, 2} the 4 x 2 mask ends exactly at the lower right corner of the 6 x 4 base, so the
    // check below needs no upper bounds.
    layer->SetMaskOrigin({2, 2});
    layer->AddTexture(CreateImageDataItem("wood", "bmp", ""));
    TMaskedImageList& added = scene.GetLayer(scene.AddLayer(std::move(layer)));

    // The caller shows the base picture; the choice is composed over it.
    target.Bitmap().Assign(scene.BaseImage()->GetBitmap());
    scene.ApplyTexture(added, 0);
    const TBitmap& shown = target.Bitmap();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Black mask pixels take the texture and the rest keep the base. At (5, 3) the mask
            // cell is [1][3] = 0, so wood replaces even the base's odd pixel.
            const bool black = x >= 2 && y >= 2 && kMaskRows[y - 2][x - 2] == 0;
            EXPECT_EQ(shown.Pixel(x, y), black ? kWood : base_->Pixel(x, y)) << x << "," << y;
        }
    }
    // The library's pictures are untouched.
    EXPECT_EQ(Difference(*scene.BaseImage()->GetBitmap(), *base_), "");
}
