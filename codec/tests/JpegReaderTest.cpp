/*
 * Checks the JPEG reader against libjpeg itself: files are made with the reference encoder or
 * taken from the test data, decoded through ReadJpeg, and compared sample by sample with what
 * libjpeg gives for the same bytes. Damaged files are built by overwriting bytes of a good one at
 * known marker offsets, so each case fails for one chosen reason. Beyond the pixels, the tests pin
 * down the error messages, silence on stderr, what the target bitmap holds after a failure, how
 * often it reports a change, and where the stream is left.
 */
#include "codec/JpegReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "codec/reference/LibjpegReference.h"
#include "codec/tests/Refusal.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/PpmImage.h"
#include "testsupport/TestFiles.h"
#include "testsupport/VectorStream.h"

namespace codec {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Decode(const Bytes& file, TBitmap& bitmap) {
    TMemoryStream stream(file);
    ReadJpeg(stream, bitmap);
}

// The bitmap's pixels as red, green, blue samples, to compare with libjpeg's own output.
Bytes RgbSamplesOf(const TBitmap& bitmap) {
    Bytes rgb;
    rgb.reserve(bitmap.PixelCount() * 3);
    for (std::size_t i = 0; i < bitmap.PixelCount(); ++i) {
        const TColor c = bitmap.Pixels()[i];
        // The bits outside the colour must be zero in every pixel; copying only the three channels
        // would otherwise hide stray ones.
        EXPECT_EQ(c & ~kColorBits, 0u);
        rgb.insert(rgb.end(), {RedOf(c), GreenOf(c), BlueOf(c)});
    }
    return rgb;
}

// A picture with detail in every channel, so that colour conversion and upsampling show.
Bytes VariedSamples(int width, int height, int components) {
    Bytes samples;
    samples.reserve(std::size_t(width) * std::size_t(height) * std::size_t(components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < components; ++c) {
                // Each channel has its own slopes, and alternate 8 by 8 squares are raised by 60.
                // At x = 10, y = 3 the first channel is 10 + 18 + 60 = 88 and the second 20 + 12 +
                // 60 = 92. Sums past 255 wrap round, which adds sharp edges.
                samples.push_back(static_cast<std::uint8_t>(
                    (x * (c + 1) + y * (3 - c) * 2 + ((x / 8 + y / 8) % 2) * 60) % 256));
            }
        }
    }
    return samples;
}

// Where the frame header's fields are: precision at +4, height at +5, width at +7.
std::size_t FrameHeaderAt(const Bytes& file) {
    // Starts past the two bytes of the start-of-image marker, and stops early enough that the
    // width's second byte, at +8, is still inside the file. Markers C0 to C2 cover baseline,
    // extended and progressive frames.
    for (std::size_t i = 2; i + 9 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] >= 0xC0 && file[i + 1] <= 0xC2) {
            return i;
        }
    }
    throw std::runtime_error("no frame header");
}

std::string RefusalOf(const Bytes& file, TBitmap& bitmap) {
    return RefusalOf(ReadJpeg, file, bitmap);
}

class JpegConformance : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(JpegConformance, DecodesExactlyToLibjpegTurbosDefaultOutput) {
    TBitmap bitmap;
    Decode(ReadFileBytes(GetParam()), bitmap);
    auto ref = GetParam();
    // The expected picture lies beside its source: a.jpg is compared with a.ref.ppm, so a new .jpg
    // in the folder needs its reference too.
    ref.replace_extension(".ref.ppm");
    EXPECT_EQ(MaxChannelDifference(bitmap, ReadPpm(ref)), 0);
}

// The file's stem becomes the test's name, and googletest accepts only unique names of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Suite, JpegConformance,
                         testing::ValuesIn(FilesEndingIn(TestDataPath("jpeg"), ".jpg")),
                         [](const auto& param) { return param.param.stem().string(); });

TEST(JpegReader, GivesLibjpegsPixelsAtFullSize) {
    struct Case {
        int width;
        int height;
        bool progressive;
    };
    // Sizes around the 8-pixel block: 640 x 480 fills whole blocks, 17, 33 and 641 run one pixel
    // into a new one, and 1 and 3 are narrower than a block.
    for (const auto& c : {Case{640, 480, false}, Case{1, 1, false}, Case{17, 33, false},
                          Case{3, 200, true}, Case{641, 35, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Bytes source = VariedSamples(c.width, c.height, 3);
        const Bytes file = reference::EncodeJpegSamples(c.width, c.height, reference::JpegKind::Rgb,
                                                        source, 90, c.progressive);
        TBitmap bitmap;
        Decode(file, bitmap);
        ASSERT_EQ(bitmap.Width(), c.width);
        ASSERT_EQ(bitmap.Height(), c.height);
        const Bytes decoded = RgbSamplesOf(bitmap);
        EXPECT_EQ(decoded, reference::DecodeJpegToRgb(file));
        // and it is the picture that went in, give or take the compression
        double error = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            error += std::abs(int(decoded[i]) - int(source[i]));
        }
        // Matching libjpeg alone would also pass if the encoder had been fed wrongly, so the mean
        // error against the source is bounded as well.
        EXPECT_LT(error / double(source.size()), 20.0);
    }
}

TEST(JpegReader, GreyBecomesEqualRedGreenAndBlue) {
    const Bytes source = VariedSamples(40, 30, 1);
    const Bytes file = reference::EncodeJpegSamples(40, 30, reference::JpegKind::Grey, source, 90);
    TBitmap bitmap;
    Decode(file, bitmap);
    const Bytes rgb = RgbSamplesOf(bitmap);
    ASSERT_EQ(rgb.size(), source.size() * 3);
    for (std::size_t i = 0; i < source.size(); ++i) {
        ASSERT_EQ(rgb[3 * i], rgb[3 * i + 1]) << i;
        ASSERT_EQ(rgb[3 * i], rgb[3 * i + 2]) << i;
        // Quality 90 loses detail, so the source is matched only within 16, while the comparison
        // with libjpeg's output is exact.
        ASSERT_NEAR(rgb[3 * i], source[i], 16) << i;
    }
    EXPECT_EQ(rgb, reference::DecodeJpegToRgb(file));
}

// Adobe's CMYK is stored inverted, 255 meaning no ink: red = C x K / 255, and so on.
TEST(JpegReader, ConvertsCmykAndYcckToRgb) {
    struct Patch {
        std::uint8_t c, m, y, k;
        TColor expected;
    };
    // With K at 255 the inks pass through unchanged, and with K at 0 the result is black whatever
    // they are. In the last patch 200 x 128 / 255 is 100.4, giving 100; likewise 100 gives 50 and
    // 50 gives 25.
    const Patch patches[] = {
        {255, 255, 255, 255, clWhite},
        {255, 0, 128, 255, RGB(255, 0, 128)},
        {255, 255, 255, 128, RGB(128, 128, 128)},
        {200, 100, 50, 0, clBlack},
        {200, 100, 50, 128, RGB(100, 50, 25)},
    };
    for (const reference::JpegKind kind : {reference::JpegKind::Cmyk, reference::JpegKind::Ycck}) {
        for (const auto& p : patches) {
            SCOPED_TRACE(std::to_string(p.c) + " " + std::to_string(p.m) + " " +
                         std::to_string(p.y) + " " + std::to_string(p.k) +
                         (kind == reference::JpegKind::Ycck ? " YCCK" : " CMYK"));
            Bytes samples;
            // One flat colour at quality 100 leaves almost no compression error, so a tolerance of
            // 2 is enough and any pixel could be sampled.
            for (int i = 0; i < 16 * 16; ++i) {
                samples.insert(samples.end(), {p.c, p.m, p.y, p.k});
            }
            TBitmap bitmap;
            Decode(reference::EncodeJpegSamples(16, 16, kind, samples, 100), bitmap);
            ASSERT_EQ(bitmap.Width(), 16);
            const TColor got = bitmap.Pixel(7, 9);
            EXPECT_NEAR(RedOf(got), RedOf(p.expected), 2);
            EXPECT_NEAR(GreenOf(got), GreenOf(p.expected), 2);
            EXPECT_NEAR(BlueOf(got), BlueOf(p.expected), 2);
            EXPECT_EQ(got & ~kColorBits, 0u);
        }
    }
}

// libjpeg's fatal errors come out as its own message; nothing is printed.
TEST(JpegReader, FatalErrorsCarryLibjpegsMessage) {
    const Bytes good = reference::EncodeJpegSamples(32, 16, reference::JpegKind::Rgb,
                                                    VariedSamples(32, 16, 3), 90);
    const std::size_t frame = FrameHeaderAt(good);
    // Works on a fresh copy and keeps the file's length, so the cases don't affect each other and
    // only the named field differs.
    const auto patched = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        Bytes file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(at));
        return file;
    };
    const RefusalCase cases[] = {
        {"no bytes", {}, "JPEG: Empty input file"},
        {"a bitmap file", {'B', 'M', 0, 0, 0, 0}, "JPEG: Not a JPEG file: starts with 0x42 0x4d"},
        {"start of image and nothing more",
         {0xFF, 0xD8},
         "JPEG: JPEG datastream contains no image"},
        {"12-bit samples", patched(frame + 4, {12}), "JPEG: Unsupported JPEG data precision 12"},
        {"zero width", patched(frame + 7, {0, 0}), "JPEG: Empty JPEG image (DNL not supported)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        // The capture must be ended by GetCapturedStderr before the next case starts its own;
        // googletest allows one at a time.
        testing::internal::CaptureStderr();
        const std::string message = RefusalOf(c.file, bitmap);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(bitmap.Empty());
    }
}

TEST(JpegReader, AFailureWhileDecodingLeavesTheBitmapEmpty) {
    // The final true asks for a progressive file, whose picture is spread over several scans; the
    // damage below needs a second one.
    Bytes file = reference::EncodeJpegSamples(64, 48, reference::JpegKind::Rgb,
                                              VariedSamples(64, 48, 3), 90, true);
    // Spoil the spectral selection of the second scan, which libjpeg reads only once the
    // picture's size is known and the bitmap sized.
    std::size_t scans = 0;
    for (std::size_t i = 0; i + 1 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] == 0xDA && ++scans == 2) {
            // After the marker and the two length bytes comes the component count, then two bytes
            // for each component, then Ss. With one component Ss is at i + 7, with three at i +
            // 11.
            const std::size_t components = file[i + 4];
            file[i + 5 + 2 * components] = 70;  // Ss past 63
            break;
        }
    }
    // Without a second scan nothing would have been spoiled, and the checks below would be testing
    // an intact file.
    ASSERT_EQ(scans, 2u);
    TBitmap bitmap;
    // A size set beforehand shows that the failure empties the bitmap. It is set before OnChange
    // is attached, so it isn't counted among the changes.
    bitmap.SetSize(2, 2);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    EXPECT_TRUE(RefusalOf(file, bitmap).starts_with("JPEG: Invalid progressive parameters Ss=70"));
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(changes, 1);
}

// Corrupt or missing entropy data is only warned about: the picture comes out whole,
// the damage decoded as libjpeg decodes it, and nothing is printed.
TEST(JpegReader, WarningsNeitherFailNorPrint) {
    const Bytes good = reference::EncodeJpegSamples(64, 64, reference::JpegKind::Rgb,
                                                    VariedSamples(64, 64, 3), 90);
    // Half the file is gone, including the end-of-image marker, yet the full 64 x 64 size is still
    // expected because the header survives.
    Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    Bytes scrambled = good;
    for (std::size_t i = scrambled.size() / 2; i < scrambled.size() / 2 + 40; ++i) {
        scrambled[i] = 0;  // no new markers, only nonsense codes
    }
    for (const Bytes* file : {&cut, &scrambled}) {
        TBitmap bitmap;
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(Decode(*file, bitmap));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(bitmap.Width(), 64);
        EXPECT_EQ(bitmap.Height(), 64);
        EXPECT_EQ(RgbSamplesOf(bitmap), reference::DecodeJpegToRgb(*file));
    }
}

// The size is checked before anything is reserved for the picture.
TEST(JpegReader, RefusesATooLargePictureBeforeDecoding) {
    Bytes file = reference::EncodeJpegSamples(16, 16, reference::JpegKind::Rgb,
                                              VariedSamples(16, 16, 3), 90);
    const std::size_t frame = FrameHeaderAt(file);
    // Sizes are stored high byte first: 0xFDE8 is 253 x 256 + 232 = 65000. That is below libjpeg's
    // own limit of 65500, so the refusal comes from the bitmap's pixel limit, which 65000 x 65000
    // far exceeds.
    file[frame + 5] = 0xFD;  // 65000 high
    file[frame + 6] = 0xE8;
    file[frame + 7] = 0xFD;  // 65000 wide
    file[frame + 8] = 0xE8;
    TBitmap bitmap;
    // Unlike a failure during decoding, this refusal must leave the earlier picture's size as it
    // was.
    bitmap.SetSize(2, 3);
    EXPECT_EQ(RefusalOf(file, bitmap),
              "Bitmap too large: 65000 x 65000 pixels (at most 134217728)");
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 3);
}

TEST(JpegReader, ReadsFromTheStreamPositionOfAnyStream) {
    const Bytes jpeg =
        reference::EncodeJpegSamples(8, 8, reference::JpegKind::Rgb, VariedSamples(8, 8, 3), 90);
    // Three bytes that are no JPEG come first, so a reader that went back to the start of the
    // stream would fail.
    Bytes bytes = {1, 2, 3};
    bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
    const Bytes expected = reference::DecodeJpegToRgb(jpeg);

    TMemoryStream memory(bytes);
    memory.SetPosition(3);
    VectorStream other(bytes);
    other.SetPosition(3);
    for (TStream* stream : {static_cast<TStream*>(&memory), static_cast<TStream*>(&other)}) {
        TBitmap bitmap;
        int changes = 0;
        bitmap.OnChange = [&] { ++changes; };
        ReadJpeg(*stream, bitmap);
        EXPECT_EQ(RgbSamplesOf(bitmap), expected);
        EXPECT_EQ(changes, 1);
        // The JPEG is the last thing in the stream, so a complete read ends exactly at its size.
        EXPECT_EQ(stream->Position(), stream->Size());
    }
}

}  // namespace
}  // namespace codec
