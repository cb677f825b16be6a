// The public bitmap conformance suite: every good file must decode to its reference
// picture, every bad one must be refused with a clear error or decode to a sane picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "codec/BmpReader.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/PpmImage.h"
#include "testsupport/TestFiles.h"

namespace codec {
namespace {

std::string TestName(const testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

void LoadFile(const std::filesystem::path& path, TBitmap& bitmap) {
    TMemoryStream stream(ReadFileBytes(path));
    ReadBmp(stream, bitmap);
}

bool HighBytesClear(const TBitmap& bitmap) {
    return std::all_of(bitmap.Pixels(), bitmap.Pixels() + bitmap.PixelCount(),
                       [](std::uint32_t p) { return (p & ~kColorBits) == 0; });
}

// NAME.ref.ppm and any NAME.ref-altN.ppm beside NAME.bmp.
std::vector<std::filesystem::path> ReferencesOf(const std::filesystem::path& bmp) {
    const std::string stem = bmp.stem().string();
    std::vector<std::filesystem::path> refs;
    for (const auto& ppm : FilesEndingIn(bmp.parent_path(), ".ppm")) {
        const std::string name = ppm.filename().string();
        if (name == stem + ".ref.ppm" || name.starts_with(stem + ".ref-alt")) {
            refs.push_back(ppm);
        }
    }
    return refs;
}

class GoodBitmap : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(GoodBitmap, DecodesToItsReferenceWithinOnePerChannel) {
    const auto refs = ReferencesOf(GetParam());
    ASSERT_FALSE(refs.empty()) << "no reference picture for " << GetParam();
    TBitmap bitmap;
    ASSERT_NO_THROW(LoadFile(GetParam(), bitmap));
    EXPECT_TRUE(HighBytesClear(bitmap));
    std::string differences;
    for (const auto& ref : refs) {
        const int diff = MaxChannelDifference(bitmap, ReadPpm(ref));
        if (diff >= 0 && diff <= 1) {
            return;
        }
        differences += ref.filename().string() + ": " +
                       (diff < 0 ? std::string("size differs") : "off by " + std::to_string(diff)) +
                       "; ";
    }
    ADD_FAILURE() << bitmap.Width() << " x " << bitmap.Height()
                  << " matches no reference: " << differences;
}

INSTANTIATE_TEST_SUITE_P(Suite, GoodBitmap,
                         testing::ValuesIn(FilesEndingIn(TestDataPath("bmp/good"), ".bmp")),
                         TestName);

class BadBitmap : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(BadBitmap, IsRefusedClearlyOrGivesASanePicture) {
    TBitmap bitmap;
    try {
        LoadFile(GetParam(), bitmap);
    } catch (const Exception& e) {
        EXPECT_FALSE(e.Message().empty());
        EXPECT_TRUE(bitmap.Empty()) << "a refused file changed the bitmap";
        return;
    }
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_LE(bitmap.PixelCount(), std::size_t(TBitmap::kMaxPixels));
    EXPECT_TRUE(HighBytesClear(bitmap));
}

INSTANTIATE_TEST_SUITE_P(Suite, BadBitmap,
                         testing::ValuesIn(FilesEndingIn(TestDataPath("bmp/bad"), ".bmp")),
                         TestName);

// How our reader answers each bad file, so a change of behaviour is noticed: the start of
// the refusal's message, or an empty text for a file decoded despite its fault.
TEST(BadBitmap, EachFaultGetsItsOwnAnswer) {
    struct Case {
        const char* file;
        const char* refusal;
    };
    const Case cases[] = {
        {"badbitcount", "Bitmap: unsupported bit count 30000"},
        {"badbitssize", ""},  // a wrong image size field; the rows are all there
        {"baddens1", ""},     // resolution fields do not matter
        {"baddens2", ""},
        {"badfilesize", ""},  // the bytes held count, not the size field
        {"badheadersize", "Bitmap: unsupported info header size 66"},
        {"badpalettesize", ""},  // a colour count past 256 is cut to 256
        {"badplanes", "Bitmap: invalid plane count 30000"},
        {"badrle", "Bitmap: run-length data runs past the end of row"},
        {"badrle4", "Bitmap: run-length data runs past the end of row"},
        {"badrle4bis", "Bitmap: run-length delta moves past the picture"},
        {"badrle4ter", "Bitmap: run-length delta moves past the picture"},
        {"badrlebis", "Bitmap: run-length delta moves past the picture"},
        {"badrleter", "Bitmap: run-length delta moves past the picture"},
        {"badwidth", "Bitmap: invalid size -127 x 64"},
        {"pal8badindex", ""},  // indexes past the palette give black
        {"reallybig", "Bitmap too large: 3000000 x 2000000 pixels"},
        {"rgb16-880", ""},
        {"rletopdown", "Bitmap: run-length compressed rows cannot be stored top-down"},
        {"shortfile", "Bitmap: truncated pixel data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TBitmap bitmap;
        const auto path = TestDataPath(std::string("bmp/bad/") + c.file + ".bmp");
        if (*c.refusal == '\0') {
            EXPECT_NO_THROW(LoadFile(path, bitmap));
            EXPECT_EQ(bitmap.Width(), 127);
            EXPECT_EQ(bitmap.Height(), 64);
            continue;
        }
        try {
            LoadFile(path, bitmap);
            ADD_FAILURE() << "decoded, expected " << c.refusal;
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(e.Message().starts_with(c.refusal)) << e.Message();
        }
    }
}

// Indexes past the palette are black, not whatever lies beyond it.
TEST(BadBitmap, IndexesPastThePaletteAreBlack) {
    TBitmap bitmap;
    LoadFile(TestDataPath("bmp/bad/pal8badindex.bmp"), bitmap);
    const auto bytes = ReadFileBytes(TestDataPath("bmp/bad/pal8badindex.bmp"));
    const std::size_t offset = bytes[10] | bytes[11] << 8;
    const std::size_t colours = bytes[46];  // 101 palette entries
    int checked = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 127; ++x) {
            const std::size_t index = bytes[offset + std::size_t(63 - y) * 128 + std::size_t(x)];
            if (index >= colours) {
                ASSERT_EQ(bitmap.Pixel(x, y), clBlack) << x << "," << y;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace codec
