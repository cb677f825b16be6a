// Picture files told apart by their first bytes, whatever their names say; PNG's
// transparency over white; the side limit of a picture given as a file.

#include "codec/PictureReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "codec/PictureEncoders.h"
#include "codec/PictureFormat.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/ExpectError.h"
#include "testsupport/PaintedBitmap.h"
#include "testsupport/TempFolderTest.h"

namespace codec {
namespace {

// Copies byte for byte by the iterator range, so zero bytes inside a picture file don't end the
// string.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Red follows the column and green the row, so swapped channels or shifted rows show up as
// differences. At 24 x 16 the largest values are 23 * 7 = 161 and 15 * 11 = 165; from 37 columns
// or 24 rows on, the casts would wrap.
std::unique_ptr<TBitmap> Gradient(int width, int height) {
    return PaintedBitmap(width, height, [](int x, int y) {
        return RGB(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11), 90);
    });
}

class PictureReaderTest : public TempFolderTest {};

TEST_F(PictureReaderTest, EachFormatIsKnownByItsBytesNotItsName) {
    const std::unique_ptr<TBitmap> owned = Gradient(24, 16);
    const TBitmap& picture = *owned;
    struct Case {
        const char* name;  // an extension that lies, so only the bytes can tell
        std::vector<std::uint8_t> file;
        int allowedDifference;
    };
    const Case cases[] = {
        {"png.jpg", EncodePng(picture, kFastPngLevel), 0},
        {"bmp.png", EncodeBmp(picture), 0},
        {"jpeg.bmp", EncodeJpeg(picture, 95), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap read;
        ReadPicture(Write(c.name, AsText(c.file)), read);
        // The sizes must stop the test when wrong, since the loop below indexes both bitmaps by
        // the read one's pixel count.
        ASSERT_EQ(read.Width(), 24);
        ASSERT_EQ(read.Height(), 16);
        int worst = 0;
        for (std::size_t i = 0; i < read.PixelCount(); ++i) {
            const TColor a = read.Pixels()[i];
            const TColor b = picture.Pixels()[i];
            // The bits outside the colour must be zero even when the file came through a decoder
            // that could fill them.
            EXPECT_EQ(a & ~kColorBits, 0u);
            worst = std::max({worst, std::abs(RedOf(a) - RedOf(b)),
                              std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
        }
        // PNG and BMP must match exactly; JPEG is lossy, so a channel may be off by up to 12.
        EXPECT_LE(worst, c.allowedDifference);
    }
}

// Opaque, transparent and half-covered pixels: c x a + 255 x (255 - a), over 255, rounded.
TEST_F(PictureReaderTest, TransparencyIsComposedOverWhite) {
    const AlphaPicture cut{3, 1, {0xFF102030u, 0x00102030u, 0x80000000u | 0x204060u}};
    const std::vector<std::uint8_t> png = EncodePngWithAlpha(cut);
    // The reader that keeps alpha returns the words unchanged, even the colour 0x102030 under the
    // fully transparent pixel, which ReadPicture turns into plain white below.
    EXPECT_EQ(ReadPngWithAlpha(png).pixels, cut.pixels);
    TBitmap read;
    ReadPicture(Write("cut.png", AsText(png)), read);
    ASSERT_EQ(read.Width(), 3);
    EXPECT_EQ(read.Pixel(0, 0), 0x102030u);
    EXPECT_EQ(read.Pixel(1, 0), 0xFFFFFFu);
    // Alpha 0x80 is 128, which leaves 127 parts of white; the added 127 makes the integer division
    // round to nearest. For 0x20: (32 * 128 + 255 * 127 + 127) / 255 = 36608 / 255, so 143.
    const auto over = [](unsigned c) { return (c * 128 + 255 * 127 + 127) / 255; };
    EXPECT_EQ(read.Pixel(2, 0),
              RGB(static_cast<std::uint8_t>(over(0x20)), static_cast<std::uint8_t>(over(0x40)),
                  static_cast<std::uint8_t>(over(0x60))));
}

TEST_F(PictureReaderTest, APictureAtTheSideLimitIsTakenOneLargerIsNot) {
    for (const bool png : {true, false}) {
        SCOPED_TRACE(png ? "PNG" : "BMP");
        TBitmap line;
        // Pictures one pixel thick reach the limit with few pixels.
        line.SetSize(kMaxPictureSide, 1);
        const auto encode = [png](const TBitmap& p) {
            return AsText(png ? EncodePng(p, 1) : EncodeBmp(p));
        };
        TBitmap read;
        ReadPicture(Write("at", encode(line)), read);
        EXPECT_EQ(read.Width(), kMaxPictureSide);

        TBitmap column;
        // Here the height is the long side, so between them the two pictures try the limit on both
        // width and height.
        column.SetSize(1, kMaxPictureSide + 1);
        TBitmap untouched;
        ExpectError<EInvalidGraphic>(
            [&] { ReadPicture(Write("past", encode(column)), untouched); },
            "the picture is 1 x 8001 pixels; at most 8000 a side is taken");
        // A refusal for size leaves the target bitmap without pixels.
        EXPECT_TRUE(untouched.Empty());
    }
}

TEST_F(PictureReaderTest, WhatIsNoPictureOrDamagedIsNamed) {
    TBitmap read;
    // The .png name doesn't help: the bytes begin with a GIF signature, which is none of the three
    // formats.
    ExpectError<EInvalidGraphic>([&] { ReadPicture(Write("text.png", "GIF89a"), read); },
                                 "not a JPEG, PNG or BMP picture");
    std::string png = AsText(EncodePng(*Gradient(24, 16), 9));
    // Half the file still starts with the PNG signature, so it is taken for a PNG and fails only
    // while being read.
    png.resize(png.size() / 2);
    try {
        ReadPicture(Write("cut.png", png), read);
        ADD_FAILURE() << "read";
    } catch (const EInvalidGraphic& e) {
        // rfind from position 0 can match only at the very start, so this asks for the prefix and
        // leaves the rest of the message open.
        EXPECT_EQ(e.Message().rfind("PNG: ", 0), 0u) << e.Message();
    }
    EXPECT_TRUE(read.Empty());
    // A file that can't be opened gives its own error type, apart from EInvalidGraphic for bad
    // contents.
    EXPECT_THROW(ReadPicture(Path("missing.png"), read), EFOpenError);
}

}  // namespace
}  // namespace codec
