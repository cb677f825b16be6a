// The encoder that keeps rows gives, for every picture of a run, the very bytes a plain
// compression of that picture gives (the plain encoder is the oracle), and those decode to
// the pixels of a plain libjpeg compression without restart markers.

#include "codec/ReusingJpegEncoder.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <memory>
#include <vector>

#include "codec/CodecErrors.h"
#include "codec/JpegCompression.h"
#include "codec/JpegRestartLayout.h"
#include "codec/PictureEncoders.h"
#include "codec/reference/LibjpegReference.h"
#include "codec/tests/NoiseScene.h"
#include "platform/graphics/Bitmap.h"

namespace codec {
namespace {

using Bytes = std::vector<std::uint8_t>;

// libjpeg used directly: a plain compression of our pixels at the renderer's settings but
// without restart markers.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

Bytes PlainWithoutRestarts(const TBitmap& picture, int quality, JpegChroma chroma) {
    jpeg_compress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = Fail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(failure.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        ADD_FAILURE() << "the plain compression failed";
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    // The renderer's settings, less the restart markers.
    SetJpegSettings(info, picture.Width(), picture.Height(), quality, chroma);
    info.restart_in_rows = 0;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            const_cast<std::uint32_t*>(picture.ScanLine(static_cast<int>(info.next_scanline))));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

struct Decoded {
    Bytes rgb;
    long warnings = -1;
};

Decoded Decode(const Bytes& file) {
    Decoded decoded;
    decoded.rgb = reference::DecodeJpegToRgb(file, &decoded.warnings);
    return decoded;
}

class KeyedRunTest : public testing::TestWithParam<NoiseRun> {};

// Every file of the run: the plain encoder's bytes, read by libjpeg without a warning, the
// pixels of a plain compression without restart markers, at most 1 % larger than it; only
// rows that a changed surface reaches are coded, and a design seen before codes nothing.
TEST_P(KeyedRunTest, EveryFileDecodesAsThePlainCompression) {
    const NoiseRun& run = GetParam();
    const int quality = run.setting;
    const NoiseScene& scene = run.scene;
    const int mcu = run.chroma == JpegChroma::Half ? 16 : 8;
    ReusingJpegEncoder encoder(quality, run.chroma);
    ExpectRunOfDesigns(
        scene, run.designs, mcu, encoder, [&] { return encoder.CodedRows(); },
        [&](const TBitmap& picture, const Bytes& file) {
            ASSERT_EQ(file, EncodeJpeg(picture, quality, run.chroma));
            const Bytes plain = PlainWithoutRestarts(picture, quality, run.chroma);
            const Decoded ours = Decode(file);
            EXPECT_EQ(ours.warnings, 0);
            EXPECT_TRUE(ours.rgb == Decode(plain).rgb);
            EXPECT_LE(static_cast<double>(file.size()), 1.01 * static_cast<double>(plain.size()));
        });
}

// Surfaces on the first interval, on the last (cut short by the picture's bottom), exactly
// on an interval's edges, across an edge, and inside one; designs where one surface, every
// surface or none changes, and designs seen before.
const NoiseRun kScenes[] = {
    {"HalfChromaSizeNotOnMcus", kEdgesScene, 90, JpegChroma::Half, kEdgesDesigns},
    {"FullChroma",
     {150, 98, {{0, 0, 150, 8}, {10, 90, 140, 98}, {0, 40, 150, 48}, {60, 47, 61, 57}}},
     92,
     JpegChroma::Full,
     {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 1}, {3, 3, 3, 3}, {3, 3, 3, 3}, {0, 0, 1, 1}}},
    {"OverlappingSurfaces",
     {640, 480, {{0, 172, 640, 344}, {173, 220, 500, 260}, {0, 344, 640, 480}}},
     75,
     JpegChroma::Half,
     {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {0, 0, 0}}},
    {"SmallerThanAnMcu",
     {37, 23, {{30, 20, 37, 23}, {0, 0, 5, 5}}},
     90,
     JpegChroma::Half,
     {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Scenes, KeyedRunTest, testing::ValuesIn(kScenes), NameOfRun);

// A kept row damaged in memory between two pictures is caught by its checksum, coded
// again, and the file is still exact: a byte changed, and the bytes cut short.
TEST(KeyedRunTest, DamagedKeptRowIsCodedAgainNotCopied) {
    const NoiseScene scene{96, 64, {{0, 0, 96, 16}, {0, 40, 96, 64}}};
    const std::vector<int> first{0, 0};
    const std::vector<int> second{1, 0};
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut short" : "a byte changed");
        ReusingJpegEncoder encoder(90);
        const std::unique_ptr<TBitmap> ownedA = scene.Picture(first);
        const std::unique_ptr<TBitmap> ownedB = scene.Picture(second);
        const TBitmap& a = *ownedA;
        const TBitmap& b = *ownedB;
        encoder.Encode(96, 64, scene.Choices(first), [&]() -> const TBitmap& { return a; });
        const RowKey firstRow = encoder.KeyOfRow(0);
        encoder.Encode(96, 64, scene.Choices(second), [&]() -> const TBitmap& { return b; });
        std::vector<std::uint8_t>* kept = encoder.CacheForTest().KeptBytesForTest(0, firstRow);
        ASSERT_NE(kept, nullptr);
        if (cut) {
            kept->pop_back();
        } else {
            (*kept)[kept->size() / 2] ^= 0x10;
        }
        const std::int64_t coded = encoder.CodedRows();
        EXPECT_EQ(
            encoder.Encode(96, 64, scene.Choices(first), [&]() -> const TBitmap& { return a; }),
            EncodeJpeg(a, 90));
        EXPECT_EQ(encoder.DamagedRows(), 1);
        EXPECT_EQ(encoder.CodedRows() - coded, 1);
    }
}

struct RunCase {
    const char* name;
    int width;
    int height;
    JpegChroma chroma;
    int quality;
    // Each picture of the run repaints these parts of the one before.
    std::vector<TRect> changes;
};

class ChangedAreaRunTest : public testing::TestWithParam<RunCase> {};

// Told only the changed part, the encoder codes the rows it touches and copies the others.
TEST_P(ChangedAreaRunTest, EveryFileIsThePlainEncodersBytes) {
    const RunCase& run = GetParam();
    TBitmap picture;
    picture.SetSize(run.width, run.height);
    Paint(picture, {0, 0, run.width, run.height}, 1);
    ReusingJpegEncoder encoder(run.quality, run.chroma);
    ASSERT_EQ(encoder.Encode(picture, {}), EncodeJpeg(picture, run.quality, run.chroma));
    std::uint32_t seed = 2;
    for (const TRect& change : run.changes) {
        SCOPED_TRACE(testing::Message() << "change " << change.Left << "," << change.Top << " to "
                                        << change.Right << "," << change.Bottom);
        Paint(picture, change, seed++);
        ASSERT_EQ(encoder.Encode(picture, change), EncodeJpeg(picture, run.quality, run.chroma));
    }
    // Every change here leaves a row to copy.
    EXPECT_EQ(encoder.Reused(), static_cast<std::int64_t>(run.changes.size()));
}

// Changes inside MCUs, across their borders, at every edge (where libjpeg repeats the edge
// pixels into the MCUs past it), outside the picture and none at all.
const RunCase kRuns[] = {
    {"LikeTheKitchen",
     640,
     480,
     JpegChroma::Half,
     90,
     {{0, 344, 640, 480}, {0, 344, 640, 480}, {100, 200, 300, 260}, {5, 5, 6, 6}}},
    {"EdgesNotOnMcus",
     203,
     117,
     JpegChroma::Half,
     75,
     {{190, 0, 203, 20}, {0, 110, 40, 117}, {195, 100, 203, 117}, {17, 15, 33, 49}, {0, 0, 0, 0}}},
    {"SmallerThanAnMcu", 37, 23, JpegChroma::Half, 90, {{30, 20, 37, 23}, {0, 0, 1, 1}}},
    {"FullChroma",
     150,
     98,
     JpegChroma::Full,
     92,
     {{140, 90, 150, 98}, {7, 9, 9, 17}, {-20, -20, 10, 10}, {60, 40, 900, 41}}},
    {"LowQuality", 96, 64, JpegChroma::Half, 10, {{16, 16, 32, 32}, {90, 60, 96, 64}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, ChangedAreaRunTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RunCase>& param) {
                             return std::string(param.param.name);
                         });

// A picture of another size, the call after a failure and a cache too small for one
// picture all give the plain files.
TEST(ReusingJpegEncoderFallbackTest, NewSizesFailuresAndATinyCacheGiveThePlainFiles) {
    ReusingJpegEncoder encoder(90);
    TBitmap picture;
    picture.SetSize(64, 64);
    Paint(picture, {0, 0, 64, 64}, 1);
    encoder.Encode(picture, {});
    Paint(picture, {0, 0, 64, 40}, 2);
    EXPECT_EQ(encoder.Encode(picture, {0, 0, 64, 40}), EncodeJpeg(picture, 90));

    TBitmap wider;
    wider.SetSize(80, 64);
    Paint(wider, {0, 0, 80, 64}, 3);
    const std::int64_t coded = encoder.CodedRows();
    EXPECT_EQ(encoder.Encode(wider, {0, 0, 1, 1}), EncodeJpeg(wider, 90));
    EXPECT_EQ(encoder.CodedRows() - coded, 4);  // every row of the new size

    // An empty picture is refused before anything kept is touched.
    TBitmap empty;
    EXPECT_THROW(encoder.Encode(empty, {}), ECodecError);
    Paint(wider, {8, 8, 16, 16}, 4);
    EXPECT_EQ(encoder.Encode(wider, {8, 8, 16, 16}), EncodeJpeg(wider, 90));

    // libjpeg refuses (wider than a JPEG can be); the next picture is whole all the same.
    TBitmap tooWide;
    tooWide.SetSize(70000, 8);
    EXPECT_THROW(encoder.Encode(tooWide, {}), ECodecError);
    Paint(wider, {0, 0, 8, 8}, 5);
    EXPECT_EQ(encoder.Encode(wider, {0, 0, 8, 8}), EncodeJpeg(wider, 90));

    // A source that gives a picture of another size than keyed is refused.
    EXPECT_THROW(encoder.Encode(64, 64, {}, [&]() -> const TBitmap& { return wider; }),
                 ECodecError);

    ReusingJpegEncoder tiny(90, JpegChroma::Half, 1);
    for (std::uint32_t seed = 6; seed < 9; ++seed) {
        Paint(wider, {0, 20, 80, 30}, seed);
        EXPECT_EQ(tiny.Encode(wider, {0, 20, 80, 30}), EncodeJpeg(wider, 90));
    }
}

// A file not of the layout, or of another number of rows, is refused by name.
TEST(JpegRestartLayoutTest, CutsTheEncodersFilesAndRefusesOthers) {
    TBitmap picture;
    picture.SetSize(40, 50);
    Paint(picture, {0, 0, 40, 50}, 7);
    const Bytes file = EncodeJpeg(picture, 90);
    const JpegRestartLayout layout = CutAtRestarts(file, 4);
    ASSERT_EQ(layout.segments.size(), 4u);
    // Header, segments and two bytes of marker after each make up the file.
    std::size_t total = layout.headerSize;
    for (const auto& segment : layout.segments) {
        EXPECT_EQ(segment.offset, total);
        total += segment.size + 2;
    }
    EXPECT_EQ(total, file.size());
    EXPECT_EQ(Decode(file).warnings, 0);
    // A marker numbered out of turn is what the decode's warnings catch.
    Bytes misnumbered = file;
    misnumbered[layout.segments[1].offset - 1] = 0xD3;
    EXPECT_GT(Decode(misnumbered).warnings, 0);
    EXPECT_THROW(CutAtRestarts(misnumbered, 4), ECodecError);
    EXPECT_THROW(CutAtRestarts(file, 3), ECodecError);
    EXPECT_THROW(CutAtRestarts(file, 5), ECodecError);
    EXPECT_THROW(CutAtRestarts(PlainWithoutRestarts(picture, 90, JpegChroma::Half), 4),
                 ECodecError);
    EXPECT_THROW(CutAtRestarts(Bytes(file.begin(), file.end() - 1), 4), ECodecError);
    EXPECT_THROW(CutAtRestarts(Bytes(file.begin(), file.begin() + 100), 4), ECodecError);
}

}  // namespace
}  // namespace codec
