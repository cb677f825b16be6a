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

#include "PngPixels.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "scene/DesignCode.h"
#include "scene/DesignComposer.h"
#include "testsupport/ExpectError.h"
#include "testsupport/JpegCodec.h"
#include "testsupport/SceneLibraryBytes.h"
#include "testsupport/TempFolderTest.h"
#include "tools/render/BatchRender.h"
#include "tools/render/Combinations.h"
#include "tools/render/PictureEncoders.h"
#include "tools/render/PictureFormat.h"
#include "tools/render/ProgressLine.h"
#include "tools/render/RenderErrors.h"

namespace {

// A field is quoted for a comma, a quote or a line break, and quotes inside it are doubled; the
// plain name with a space and the empty field stay as they are. White "granite" grows from 15 to
// 19 characters: two outer quotes and two doubled ones.
TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField("Honey oak"), "Honey oak");
    EXPECT_EQ(CsvField(""), "");
    EXPECT_EQ(CsvField("Smoked, walnut"), "\"Smoked, walnut\"");
    EXPECT_EQ(CsvField("White \"granite\""), "\"White \"\"granite\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
}

TEST(ShareTest, SharesAreContiguousEvenAndCoverEverything) {
    // More shards than designs is a valid split: 12 designs in 100 shards make shares of 1 or 0.
    // An uneven one, 3061 in 3, makes shares of 1020 or 1021.
    for (const std::int64_t count : {0, 1, 12, 3060, 3061}) {
        for (const std::int64_t shards : {1, 2, 3, 7, 12, 13, 100}) {
            std::int64_t next = 0;
            for (std::int64_t k = 1; k <= shards; ++k) {
                const IndexRange share = ShareOf(count, k, shards);
                // Each share must start where the one before it ended, which rules out gaps and
                // overlaps; with the end checked after the loop, the shares cover 0 to count
                // exactly.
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
    // The first text ends with the escape that erases to the end of the line, and the second
    // starts with a carriage return, so a shorter text leaves no remains of a longer one.
    EXPECT_NE(text.find("\x1b[K\r4/10 pictures, "), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

// 7400 is 2 * 3600 + 3 * 60 + 20. Minutes are padded to two digits only when hours stand before
// them, while seconds have two digits in each case.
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
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // written out before the next line opens it.
        std::ofstream(path_, std::ios::binary) << scenebytes::SmallSceneLibrary();
        library_ = std::make_unique<SceneLibrary>(path_.string());
    }
    void TearDown() override { library_.reset(); }

    std::filesystem::path path_;
    std::unique_ptr<SceneLibrary> library_;
};

// A finish without its texture cannot be rendered.
TEST_F(SmallLibraryTest, FinishesAreThoseWithATexture) {
    const auto& surfaces = library_->Surfaces();
    ASSERT_EQ(surfaces.size(), 3u);
    ASSERT_EQ(surfaces[0].finishes.size(), 2u);
    // Position and row differ as soon as a finish is left out: c12 is at index 1 here yet keeps
    // row 2, and rows are what Design::Choose and FindFinish work with.
    EXPECT_EQ(surfaces[0].finishes[1].row, 2);
    EXPECT_EQ(surfaces[0].finishes[1].thumbnail, "c12");
    EXPECT_EQ(surfaces[0].finishes[1].name, "Smoked, walnut");
    EXPECT_EQ(surfaces[1].finishes.size(), 2u);
    ASSERT_EQ(surfaces[2].finishes.size(), 3u);
    EXPECT_EQ(surfaces[2].finishes[2].code, "f17");
    // 2 * 2 * 3 finishes. Design 0 takes the first of each surface; its code writes f04, while
    // ParseCode in the next test takes f4 for the same row.
    EXPECT_EQ(Combinations(*library_).Count(), 12);
    EXPECT_EQ(Combinations(*library_).Code(0), "c14-t1-f04");
}

TEST_F(SmallLibraryTest, FinishesAreFoundByNameAndMustBeRenderable) {
    EXPECT_EQ(library_->FindSurface("FLOOR"), 2u);
    // The result is the catalogue row, not the place among the renderable finishes: smoked walnut
    // gives 2, though it is the second of two in the list.
    EXPECT_EQ(library_->FindFinish(2, "f10"), 9);
    EXPECT_EQ(library_->FindFinish(0, "smoked, WALNUT"), 2);
    struct Case {
        std::size_t surface;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {2, "f3",
         "Floor finish f3 cannot be rendered: the library does not hold its texture "
         "\"(floor__13-3-hestrel\""},
        {0, "",
         "unknown Cabinet finish ''; the valid ones are 1 c14 \"Honey oak\", 3 c12 \"Smoked, "
         "walnut\""},
    };
    for (const Case& c : cases) {
        // Caught by hand rather than with EXPECT_THROW, so that the message can be compared;
        // ADD_FAILURE covers a call that does not throw.
        try {
            library_->FindFinish(c.surface, c.text);
            ADD_FAILURE() << c.text;
        } catch (const ERenderError& e) {
            EXPECT_EQ(e.Message().substr(0, c.message.size()), c.message);
        }
    }
    EXPECT_THROW(library_->FindSurface("Walls"), ERenderError);
    EXPECT_THROW(library_->ParseCode("c14-t1-f3"), ERenderError);
    EXPECT_EQ(library_->ParseCode("c14-_-f4").Choice(2), 0);
}

// A stop asked for while a run of designs that differ in the floor alone is being written
// takes effect before the run's next picture, not only at the end of the run.
TEST_F(SmallLibraryTest, StopTakesEffectBetweenThePicturesOfARun) {
    const Combinations combinations(*library_);
    // With three floor finishes a run has three pictures, so the stops after 1 and 2 fall inside
    // the first run and the one after 4 inside the second.
    for (const std::int64_t stopAfter : {1, 2, 4}) {
        const std::filesystem::path folder = dir_ / ("out" + std::to_string(stopAfter));
        std::filesystem::create_directory(folder);
        std::atomic<bool> stop{false};
        std::int64_t seen = 0;
        BatchOptions options;
        options.folder = folder.string();
        options.format = PictureFormat::Ppm;
        // With one thread no other picture is under way when the callback raises the stop, so the
        // count is exact: 2 written leaves 10 of 12. It also lets seen be a plain integer.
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
    // 3 * 3 * 4 = 36 designs; -1 stands for a surface left as pictured, for which Choose is not
    // called.
    std::vector<Design> designs;
    for (const int c : {-1, 0, 2}) {
        for (const int t : {-1, 1, 8}) {
            for (const int f : {-1, 0, 9, 16}) {
                Design design(3);
                for (const auto& [layer, row] : {std::pair{0, c}, {1, t}, {2, f}}) {
                    if (row >= 0) {
                        design.Choose(layer, row);
                    }
                }
                designs.push_back(design);
            }
        }
    }
    const auto composer = [this] {
        return scene::DesignComposer(library_->Description(), &library_->Collection(),
                                     library_->BasePicture());
    };
    std::mt19937 random(7);
    for (int round = 0; round < 2; ++round) {
        // Kept for the whole round, so each design meets what the ones before it left behind. In
        // the first round the floor changes fastest; the shuffle at its end gives the second round
        // jumps in several surfaces at once.
        scene::DesignComposer reused = composer();
        for (const Design& design : designs) {
            // A second composer is needed because Compose returns a reference: one composer asked
            // twice could hand out the same bitmap, and the comparison would hold whatever it
            // contained.
            scene::DesignComposer fresh = composer();
            const TBitmap& expected = fresh.Compose(design);
            const TBitmap& picture = reused.Compose(design);
            ASSERT_EQ(picture.Width(), expected.Width());
            ASSERT_TRUE(std::equal(picture.Pixels(), picture.Pixels() + picture.PixelCount(),
                                   expected.Pixels()))
                << scene::DesignCode(library_->Description(), design);
        }
        std::shuffle(designs.begin(), designs.end(), random);
    }
}

// Makes a picture whose channels follow different rules (x * 9, y * 5, x * y), so that swapped
// channels or axes show. The casts keep the low eight bits: x = 30 gives red 270 - 256 = 14.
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

TEST(EncoderTest, PngHoldsEveryPixelAtEveryLevel) {
    const auto owned = TestPicture(37, 23);
    const TBitmap& picture = *owned;
    for (const int level : {kLibpngDefaultLevel, kFastPngLevel, 0, 1, 9}) {
        const PngPixels decoded = DecodePng(EncodePng(picture, level));
        ASSERT_EQ(decoded.width, 37) << level;
        ASSERT_EQ(decoded.height, 23) << level;
        EXPECT_TRUE(std::equal(decoded.pixels.begin(), decoded.pixels.end(), picture.Pixels()))
            << level;
    }
    // Level 0 stores the rows as they are: a level that reached zlib is visible in the size.
    EXPECT_GT(EncodePng(*TestPicture(64, 48), 0).size(), EncodePng(*TestPicture(64, 48), 9).size());
}

// The decoded WebP as 0x00RRGGBB words.
std::vector<std::uint32_t> DecodeWebp(const std::vector<std::uint8_t>& file, int& width,
                                      int& height) {
    // The decoder allocates the buffer and returns null for a file it cannot read; the loop then
    // does not run, pixels stays empty and WebPFree accepts the null.
    std::uint8_t* rgb = WebPDecodeRGB(file.data(), file.size(), &width, &height);
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; rgb != nullptr && i < static_cast<std::size_t>(width * height); ++i) {
        // Three bytes a pixel with no padding between rows: C8 1E 3C becomes 0xC81E3C, a word that
        // can be compared with a TBitmap's pixels directly.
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
    EXPECT_THROW(EncodeWebp(TBitmap(), 90, true), ERenderError);
}

// Four plain quadrants: their middles come back close to their colours, which a mix-up of the
// channels would not; and quality trades size.
TEST(EncoderTest, WebpLossyKeepsTheColoursAndQualityTradesSize) {
    const std::uint32_t colours[4] = {0xC81E3C, 0x14B428, 0x283CDC, 0x808080};
    TBitmap picture;
    picture.SetSize(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Quadrants count from the top left along the rows: x = 20, y = 5 gives 0 * 2 + 1, the
            // top right one.
            picture.Pixels()[y * 32 + x] = colours[(y / 16) * 2 + x / 16];
        }
    }
    int width = 0;
    int height = 0;
    const auto pixels = DecodeWebp(EncodeWebp(picture, 95, false), width, height);
    ASSERT_EQ(pixels.size(), 32u * 32u);
    for (int q = 0; q < 4; ++q) {
        // The middle of quadrant q, row first: q = 3 is row 24 and column 24, so pixel 24 * 32 +
        // 24 = 792.
        const std::uint32_t got =
            pixels[static_cast<std::size_t>((q / 2 * 16 + 8) * 32 + q % 2 * 16 + 8)];
        // Swapped red and blue would put the first quadrant off by 200 - 60 = 140, far beyond the
        // tolerance of 8; the grey one could not show it.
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
            // The quadrants' edges lie on multiples of 16, so no coding block takes in two
            // colours, whether colour is stored at full or at half resolution.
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
    // Returns the greatest error in red, the channel that swings between 20 and 220 from one
    // column to the next.
    const auto error = [&picture](JpegChroma chroma) {
        const auto rgb = DecodeJpegToRgb(EncodeJpeg(picture, 92, chroma));
        double worst = 0;
        for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
            worst = std::max(worst, std::abs(double(rgb[3 * i]) - RedOf(picture.Pixels()[i])));
        }
        return worst;
    };
    EXPECT_LT(error(JpegChroma::Full), 12);
    // Brightness keeps its full resolution, about 80 for the red columns and 43 for the blue,
    // while neighbours share one averaged colour. Red then comes back near 138 and 101 instead of
    // 220 and 20, some 81 off, so a bound of 40 leaves room on both sides.
    EXPECT_GT(error(JpegChroma::Half), 40);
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
    // 5 * 3 pixels of three bytes make 45: no padding, and nothing after the last row.
    ASSERT_EQ(ppm.size(), header.size() + 45);
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + static_cast<long>(header.size())), header);
    // The bottom right pixel, red 4 * 9 = 36, green 2 * 5 = 10 and blue 4 * 2 = 8, must be the
    // file's last three bytes, which checks the order of rows and of channels.
    const std::uint32_t last = picture.Pixel(4, 2);
    EXPECT_EQ(ppm[ppm.size() - 3], RedOf(last));
    EXPECT_EQ(ppm[ppm.size() - 1], BlueOf(last));
}

TEST(EncoderTest, EmptyPictureIsRefused) {
    // A default-constructed bitmap has no pixels to encode; the encoders must refuse it with an
    // ERenderError instead of returning a file.
    const TBitmap empty;
    EXPECT_THROW(EncodePng(empty, kDefaultPngLevel), ERenderError);
    EXPECT_THROW(EncodeJpeg(empty, 90), ERenderError);
}

TEST(PictureFormatTest, AnUnknownFormatIsARenderErrorNamingTheKnownOnes) {
    // Which name is which format is platform/graphics/PictureFileFormat's.
    EXPECT_EQ(FormatOfFileName("a/b.PNG"), PictureFormat::Png);
    EXPECT_EQ(FormatOfName("jpeg"), PictureFormat::Jpeg);
    ExpectError<ERenderError>([] { FormatOfFileName("x.gif"); },
                              "cannot tell the picture format of 'x.gif': its name must end in "
                              ".png, .jpg, .jpeg, .bmp, .ppm or .webp");
    ExpectError<ERenderError>(
        [] { FormatOfName("gif"); },
        "unknown picture format 'gif': the formats are png, jpg, bmp, ppm and webp");
}

}  // namespace
