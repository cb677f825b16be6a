// The renderer's pieces on their own: names, index fields, shares, the scene's reuse of
// what it composed before, and the encoders.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <webp/decode.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "SceneLibraryBytes.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/JpegCodec.h"
#include "testsupport/TempFolderTest.h"
#include "tools/render/BatchRender.h"
#include "tools/render/Combinations.h"
#include "tools/render/DesignScene.h"
#include "tools/render/PictureEncoders.h"
#include "tools/render/PictureFormat.h"
#include "tools/render/ProgressLine.h"
#include "tools/render/RenderErrors.h"

namespace {

TEST(ThumbnailNameTest, PadsTheNumberToTheWidthGiven) {
    const struct {
        const char* thumbnail;
        int width;
        const char* padded;
    } cases[] = {
        {"c7", 2, "c07"},  {"c45", 2, "c45"},   {"t3", 1, "t3"},   {"f4", 2, "f04"},
        {"f4", 3, "f004"}, {"f123", 2, "f123"}, {"oak", 2, "oak"}, {"x2y10", 3, "x2y010"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaddedThumbnail(c.thumbnail, c.width), c.padded) << c.thumbnail;
    }
}

TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField("Honey oak"), "Honey oak");
    EXPECT_EQ(CsvField(""), "");
    EXPECT_EQ(CsvField("Smoked, walnut"), "\"Smoked, walnut\"");
    EXPECT_EQ(CsvField("White \"granite\""), "\"White \"\"granite\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
}

TEST(ShareTest, SharesAreContiguousEvenAndCoverEverything) {
    for (const std::int64_t count : {0, 1, 12, 3060, 3061}) {
        for (const std::int64_t shards : {1, 2, 3, 7, 12, 13, 100}) {
            std::int64_t next = 0;
            for (std::int64_t k = 1; k <= shards; ++k) {
                const IndexRange share = ShareOf(count, k, shards);
                EXPECT_EQ(share.begin, next) << count << " " << k << "/" << shards;
                const std::int64_t size = share.end - share.begin;
                EXPECT_TRUE(size == count / shards || size == count / shards + 1);
                next = share.end;
            }
            EXPECT_EQ(next, count) << count << " in " << shards;
        }
    }
}

TEST(ProgressLineTest, RedrawsOneLineInPlaceAndEndsIt) {
    std::ostringstream out;
    ProgressLine line(out);
    line.Finish();  // nothing shown yet: nothing to end
    EXPECT_EQ(out.str(), "");
    line.Show(3, 10);
    line.Show(4, 10);
    line.Finish();
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("\r3/10 pictures, ", 0), 0u) << text;
    EXPECT_NE(text.find("\x1b[K\r4/10 pictures, "), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(ProgressLineTest, DurationsReadAsClockTimes) {
    EXPECT_EQ(FormatDuration(0), "0:00");
    EXPECT_EQ(FormatDuration(65), "1:05");
    EXPECT_EQ(FormatDuration(3599), "59:59");
    EXPECT_EQ(FormatDuration(7400), "2:03:20");
}

// The small library in a file of its own, opened as a scene library.
class SmallLibraryTest : public TempFolderTest {
  protected:
    void SetUp() override {
        path_ = dir_ / "scene.zrl";
        std::ofstream(path_, std::ios::binary) << scenebytes::SmallSceneLibrary();
        library_ = std::make_unique<SceneLibrary>(path_.string());
    }
    void TearDown() override { library_.reset(); }

    std::filesystem::path path_;
    std::unique_ptr<SceneLibrary> library_;
};

TEST_F(SmallLibraryTest, FinishesAreThoseWithTextureAndThumbnail) {
    const auto& surfaces = library_->Surfaces();
    ASSERT_EQ(surfaces[0].finishes.size(), 2u);
    EXPECT_EQ(surfaces[0].finishes[1].row, 2);
    EXPECT_EQ(surfaces[0].finishes[1].thumbnail, "c12");
    EXPECT_EQ(surfaces[0].finishes[1].name, "Smoked, walnut");
    EXPECT_EQ(surfaces[1].finishes.size(), 2u);
    EXPECT_EQ(surfaces[2].finishes.size(), 3u);
    EXPECT_EQ(Combinations(*library_).Count(), 12);
}

// A stop asked for while a run of designs that differ in the floor alone is being written
// takes effect before the run's next picture, not only at the end of the run.
TEST_F(SmallLibraryTest, StopTakesEffectBetweenThePicturesOfARun) {
    const Combinations combinations(*library_);
    for (const std::int64_t stopAfter : {1, 2, 4}) {
        const std::filesystem::path folder = dir_ / ("out" + std::to_string(stopAfter));
        std::filesystem::create_directory(folder);
        std::atomic<bool> stop{false};
        std::int64_t seen = 0;
        BatchOptions options;
        options.folder = folder.string();
        options.format = PictureFormat::Ppm;
        options.threads = 1;
        options.range = {0, combinations.Count()};
        options.pictureWritten = [&](std::int64_t) { stop = ++seen == stopAfter; };
        const BatchResult result = RenderAll(*library_, combinations, options, stop, nullptr);
        EXPECT_EQ(result.written, stopAfter);
        EXPECT_EQ(result.left, combinations.Count() - stopAfter);
        EXPECT_TRUE(result.stopped);
        EXPECT_FALSE(std::filesystem::exists(folder / "index.csv"));
    }
}

// Whatever order designs come in, each picture is that of a scene that composes it afresh.
TEST_F(SmallLibraryTest, ReusedCompositionEqualsAFreshOne) {
    std::vector<Design> designs;
    for (const int c : {kAsPictured, 0, 2}) {
        for (const int t : {kAsPictured, 1, 8}) {
            for (const int f : {kAsPictured, 0, 9, 16}) {
                designs.push_back({c, t, f});
            }
        }
    }
    std::mt19937 random(7);
    for (int round = 0; round < 2; ++round) {
        DesignScene reused(*library_);
        for (const Design& design : designs) {
            DesignScene fresh(*library_);
            const TBitmap& expected = fresh.Compose(design);
            const TBitmap& picture = reused.Compose(design);
            ASSERT_EQ(picture.Width(), expected.Width());
            ASSERT_TRUE(std::equal(picture.Pixels(), picture.Pixels() + picture.PixelCount(),
                                   expected.Pixels()))
                << design[0] << " " << design[1] << " " << design[2];
        }
        std::shuffle(designs.begin(), designs.end(), random);
    }
}

std::unique_ptr<TBitmap> TestPicture(int width, int height) {
    auto owned = std::make_unique<TBitmap>();
    TBitmap& picture = *owned;
    picture.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.SetPixel(x, y,
                             RGB(static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 5),
                                 static_cast<std::uint8_t>(x * y)));
        }
    }
    return owned;
}

// libpng's own reader, as any program that opens the file would use it.
std::vector<std::uint32_t> DecodePng(const std::vector<std::uint8_t>& file, int& width,
                                     int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        return {};
    }
    image.format = PNG_FORMAT_BGRA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    for (std::uint32_t& p : pixels) {
        p &= kColorBits;  // the alpha byte
    }
    return pixels;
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
    EXPECT_THROW(EncodeWebp(TBitmap(), 90, true), RenderError);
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
    const auto rgb = DecodeJpegToRgb(fine);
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

TEST(EncoderTest, BmpAndPpmHoldEveryPixel) {
    const auto owned = TestPicture(5, 3);
    const TBitmap& picture = *owned;
    const auto bmp = EncodeBmp(picture);
    TMemoryStream stream(bmp);
    TBitmap decoded;
    decoded.LoadFromStream(stream);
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
    EXPECT_THROW(EncodePng(empty, kDefaultPngLevel), RenderError);
    EXPECT_THROW(EncodeJpeg(empty, 90), RenderError);
}

TEST(PictureFormatTest, ExtensionDecidesLetterCaseAside) {
    EXPECT_EQ(FormatOfFileName("a/b.PNG"), PictureFormat::Png);
    EXPECT_EQ(FormatOfFileName("x.jpeg"), PictureFormat::Jpeg);
    EXPECT_EQ(FormatOfFileName("x.Jpg"), PictureFormat::Jpeg);
    EXPECT_EQ(FormatOfFileName("x.bmp"), PictureFormat::Bmp);
    EXPECT_EQ(FormatOfFileName("x.y.ppm"), PictureFormat::Ppm);
    for (const char* name : {"x.gif", "x", "dir.png/x", ".png", "x."}) {
        EXPECT_THROW(FormatOfFileName(name), RenderError) << name;
    }
}

}  // namespace
