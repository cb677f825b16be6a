// The encoders of every format: each file read back by an independent reader holds the
// picture (exactly where the format is lossless), their settings show in the files, and
// what they cannot write is refused.

#include <gtest/gtest.h>
#include <webp/decode.h>

#include <algorithm>
#include <memory>
#include <string>

#include "codec/BmpReader.h"
#include "codec/CodecErrors.h"
#include "codec/PictureEncoders.h"
#include "codec/PictureFormat.h"
#include "codec/PictureReader.h"
#include "codec/reference/LibjpegReference.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/ExpectError.h"
#include "testsupport/PaintedBitmap.h"

namespace codec {
namespace {

std::unique_ptr<TBitmap> TestPicture(int width, int height) {
    return PaintedBitmap(width, height, [](int x, int y) {
        return RGB(static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 5),
                   static_cast<std::uint8_t>(x * y));
    });
}

// Read back through libpng's own reader, as any program that opens the file would use it.
std::vector<std::uint32_t> DecodePng(const std::vector<std::uint8_t>& file, int& width,
                                     int& height) {
    AlphaPicture picture = ReadPngWithAlpha(file);
    width = picture.width;
    height = picture.height;
    for (std::uint32_t& p : picture.pixels) {
        EXPECT_EQ(p >> 24, 0xFFu);  // written without alpha: every pixel opaque
        p &= kColorBits;
    }
    return picture.pixels;
}

TEST(EncoderTest, PngHoldsEveryPixelAtEveryLevel) {
    const auto owned = TestPicture(37, 23);
    const TBitmap& picture = *owned;
    for (const int level : {kLibpngDefaultLevel, kFastPngLevel, 0, 1, 9}) {
        int width = 0;
        int height = 0;
        const auto pixels = DecodePng(EncodePng(picture, level), width, height);
        ASSERT_EQ(width, 37) << level;
        ASSERT_EQ(height, 23) << level;
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), picture.Pixels())) << level;
    }
    // Level 0 stores the rows as they are: a level that reached zlib is visible in the size.
    EXPECT_GT(EncodePng(*TestPicture(64, 48), 0).size(), EncodePng(*TestPicture(64, 48), 9).size());
}

// The decoded WebP as 0x00RRGGBB words.
std::vector<std::uint32_t> DecodeWebp(const std::vector<std::uint8_t>& file, int& width,
                                      int& height) {
    std::uint8_t* rgb = WebPDecodeRGB(file.data(), file.size(), &width, &height);
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; rgb != nullptr && i < static_cast<std::size_t>(width * height); ++i) {
        pixels.push_back(
            static_cast<std::uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]));
    }
    WebPFree(rgb);
    return pixels;
}

TEST(EncoderTest, WebpLosslessHoldsEveryPixel) {
    const auto owned = TestPicture(37, 23);
    int width = 0;
    int height = 0;
    const auto pixels = DecodeWebp(EncodeWebp(*owned, 90, true), width, height);
    ASSERT_EQ(width, 37);
    ASSERT_EQ(height, 23);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), owned->Pixels()));
    EXPECT_THROW(EncodeWebp(TBitmap(), 90, true), ECodecError);
}

// Four plain quadrants: their middles come back close to their colours, which a mix-up of the
// channels would not; and quality trades size.
TEST(EncoderTest, WebpLossyKeepsTheColoursAndQualityTradesSize) {
    const std::uint32_t colours[4] = {0xC81E3C, 0x14B428, 0x283CDC, 0x808080};
    TBitmap picture;
    picture.SetSize(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.Pixels()[y * 32 + x] = colours[(y / 16) * 2 + x / 16];
        }
    }
    int width = 0;
    int height = 0;
    const auto pixels = DecodeWebp(EncodeWebp(picture, 95, false), width, height);
    ASSERT_EQ(pixels.size(), 32u * 32u);
    for (int q = 0; q < 4; ++q) {
        const std::uint32_t got =
            pixels[static_cast<std::size_t>((q / 2 * 16 + 8) * 32 + q % 2 * 16 + 8)];
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(static_cast<int>(got >> shift & 0xFF),
                        static_cast<int>(colours[q] >> shift & 0xFF), 8)
                << q << " " << shift;
        }
    }
    EXPECT_LT(EncodeWebp(*TestPicture(64, 48), 10, false).size(),
              EncodeWebp(*TestPicture(64, 48), 95, false).size());
}

// Four plain quadrants, each of its own colour: their middles come back close to it, which a
// mix-up of the colour channels would not.
TEST(EncoderTest, JpegKeepsTheColoursAndQualityTradesSize) {
    const std::uint32_t colours[4] = {RGB(200, 30, 60), RGB(20, 180, 40), RGB(40, 60, 220),
                                      RGB(128, 128, 128)};
    TBitmap picture;
    picture.SetSize(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.SetPixel(x, y, colours[(y / 16) * 2 + x / 16]);
        }
    }
    const auto fine = EncodeJpeg(picture, 95);
    const auto rgb = reference::DecodeJpegToRgb(fine);
    ASSERT_EQ(rgb.size(), picture.PixelCount() * 3);
    for (int q = 0; q < 4; ++q) {
        const std::size_t at = 3 * static_cast<std::size_t>((q / 2 * 16 + 8) * 32 + q % 2 * 16 + 8);
        EXPECT_NEAR(rgb[at], RedOf(colours[q]), 6) << q;
        EXPECT_NEAR(rgb[at + 1], GreenOf(colours[q]), 6) << q;
        EXPECT_NEAR(rgb[at + 2], BlueOf(colours[q]), 6) << q;
    }
    EXPECT_LT(EncodeJpeg(*TestPicture(64, 48), 10).size(),
              EncodeJpeg(*TestPicture(64, 48), 95).size());
}

// Red and blue columns one pixel wide: half-resolution colour smears them into each other,
// full-resolution colour keeps each.
TEST(EncoderTest, FullChromaKeepsOnePixelColourEdges) {
    TBitmap picture;
    picture.SetSize(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.SetPixel(x, y, x % 2 ? RGB(220, 20, 20) : RGB(20, 20, 220));
        }
    }
    const auto error = [&picture](JpegChroma chroma) {
        const auto rgb = reference::DecodeJpegToRgb(EncodeJpeg(picture, 92, chroma));
        double worst = 0;
        for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
            worst = std::max(worst, std::abs(double(rgb[3 * i]) - RedOf(picture.Pixels()[i])));
        }
        return worst;
    };
    EXPECT_LT(error(JpegChroma::Full), 12);
    EXPECT_GT(error(JpegChroma::Half), 40);
}

TEST(EncoderTest, BmpAndPpmHoldEveryPixel) {
    const auto owned = TestPicture(5, 3);
    const TBitmap& picture = *owned;
    const auto bmp = EncodeBmp(picture);
    TMemoryStream stream(bmp);
    TBitmap decoded;
    ReadBmp(stream, decoded);
    ASSERT_EQ(decoded.Width(), 5);
    EXPECT_TRUE(std::equal(decoded.Pixels(), decoded.Pixels() + 15, picture.Pixels()));

    const auto ppm = EncodePpm(picture);
    const std::string header = "P6\n5 3\n255\n";
    ASSERT_EQ(ppm.size(), header.size() + 45);
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + static_cast<long>(header.size())), header);
    const std::uint32_t last = picture.Pixel(4, 2);
    EXPECT_EQ(ppm[ppm.size() - 3], RedOf(last));
    EXPECT_EQ(ppm[ppm.size() - 1], BlueOf(last));
}

TEST(EncoderTest, EmptyPictureIsRefused) {
    const TBitmap empty;
    EXPECT_THROW(EncodePng(empty, kDefaultPngLevel), ECodecError);
    EXPECT_THROW(EncodeJpeg(empty, 90), ECodecError);
}

TEST(PictureFormatTest, AnUnknownFormatIsAnErrorNamingTheKnownOnes) {
    // Which name is which format is codec/PictureFileFormat's.
    EXPECT_EQ(FormatOfFileName("a/b.PNG"), PictureFormat::Png);
    EXPECT_EQ(FormatOfName("jpeg"), PictureFormat::Jpeg);
    ExpectError<ECodecError>([] { FormatOfFileName("x.gif"); },
                             "cannot tell the picture format of 'x.gif': its name must end in "
                             ".png, .jpg, .jpeg, .bmp, .ppm or .webp");
    ExpectError<ECodecError>(
        [] { FormatOfName("gif"); },
        "unknown picture format 'gif': the formats are png, jpg, bmp, ppm and webp");
}

}  // namespace
}  // namespace codec
