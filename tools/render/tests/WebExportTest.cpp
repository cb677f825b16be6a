// The web export's pieces: cut-outs, thumbnails and the command line of --web.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "platform/graphics/Bitmap.h"
#include "tools/cli/CliErrors.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/RenderRequest.h"
#include "tools/render/WebExport.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

struct WebRequestCase {
    const char* name;
    std::vector<std::string> words;
    const char* error;  // nullptr: accepted
};

const WebRequestCase kWebRequests[] = {
    {"Alone", {"lib.zrl", "--web", "site"}, nullptr},
    {"WithEquals", {"--web=site", "lib.zrl"}, nullptr},
    {"EmptyFolder", {"lib.zrl", "--web", ""}, "--web takes the folder to write the site into"},
    {"WithOutput", {"lib.zrl", "--web", "site", "-o", "x.png"}, "it takes no --output"},
    {"WithAll", {"lib.zrl", "--all", "--web", "site"}, "it takes no --all"},
    {"WithDesign", {"lib.zrl", "--web", "site", "--design", "a1"}, "it takes no --design"},
    {"NoLibrary", {"--web", "site"}, "no library given"},
};

// Cases go by their names in test listings.
void PrintTo(const WebRequestCase& c, std::ostream* out) {
    *out << c.name;
}

class WebRequestTest : public testing::TestWithParam<WebRequestCase> {};

TEST_P(WebRequestTest, WebStandsAlone) {
    const WebRequestCase& c = GetParam();
    if (c.error == nullptr) {
        const render::RenderRequest request = render::ParseRenderRequest(c.words);
        EXPECT_EQ(request.command, render::RenderCommand::Web);
        EXPECT_EQ(request.library, "lib.zrl");
        EXPECT_EQ(request.output, "site");
        return;
    }
    try {
        render::ParseRenderRequest(c.words);
        ADD_FAILURE() << "accepted";
    } catch (const cli::EUsageError& e) {
        EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, WebRequestTest, testing::ValuesIn(kWebRequests),
                         [](const auto& tested) { return std::string(tested.param.name); });

// CutOut and KeyedThumbnail on pictures small enough to spell out.
std::unique_ptr<TBitmap> BitmapOf(int width, int height, const Pixels& pixels) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    std::copy(pixels.begin(), pixels.end(), bitmap->Pixels());
    return bitmap;
}

constexpr std::uint32_t B = 0x000000;
constexpr std::uint32_t W = 0xFFFFFF;
constexpr std::uint32_t G = 0x00FF00;
constexpr std::uint32_t O = 0xFF000000;  // opaque

struct CutOutCase {
    const char* name;
    int originX, originY;             // on a 50 x 50 picture
    int textureWidth, textureHeight;  // texture pixel (u, v) is 0x10 * v + u + 1
    int x, y;                         // expected placement
    int width, height;
    Pixels pixels;  // with alpha
};

// The mask: 3 x 3, white on the left and the top.
const Pixels kMask = {W, W, W,  //
                      W, B, B,  //
                      W, B, W};

const CutOutCase kCutOuts[] = {
    {"CroppedToTheBlackPixels", 10, 20, 3, 3, 11, 21, 2, 2, {O | 0x12, O | 0x13, O | 0x22, 0}},
    {"BeyondTheTextureTheMaskShows",
     10,
     20,
     2,
     2,
     10,
     20,
     3,
     3,
     {0, 0, O | W, 0, O | 0x12, O | B, O | W, O | B, O | W}},
    {"CutAtThePicturesLeftEdge", -2, 0, 3, 3, 0, 1, 1, 1, {O | 0x13}},
    {"CutAtThePicturesRightEdge", 48, 0, 3, 3, 49, 1, 1, 2, {O | 0x12, O | 0x22}},
    {"NothingOnThePicture", 50, 0, 3, 3, 0, 0, 0, 0, {}},
};

void PrintTo(const CutOutCase& c, std::ostream* out) {
    *out << c.name;
}

class CutOutTest : public testing::TestWithParam<CutOutCase> {};

TEST_P(CutOutTest, KeepsWhatTheCompositionLays) {
    const CutOutCase& c = GetParam();
    Pixels texture;
    for (int v = 0; v < c.textureHeight; ++v) {
        for (int u = 0; u < c.textureWidth; ++u) {
            texture.push_back(static_cast<std::uint32_t>(0x10 * v + u + 1));
        }
    }
    const render::Cutout cut =
        render::CutOut(*BitmapOf(3, 3, kMask), *BitmapOf(c.textureWidth, c.textureHeight, texture),
                       c.originX, c.originY, 50, 50, "mask");
    EXPECT_EQ(cut.picture.width, c.width);
    EXPECT_EQ(cut.picture.height, c.height);
    if (!c.pixels.empty()) {
        EXPECT_EQ(cut.x, c.x);
        EXPECT_EQ(cut.y, c.y);
    }
    EXPECT_EQ(cut.picture.pixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Masks, CutOutTest, testing::ValuesIn(kCutOuts),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(CutOutRefusal, AGreyPixelUnderTheTextureIsRefusedOneBeyondItIsKept) {
    const auto mask = BitmapOf(2, 1, {B, G});
    EXPECT_THROW(render::CutOut(*mask, *BitmapOf(2, 1, {1, 2}), 0, 0, 5, 5, "m"), ERenderError);
    const render::Cutout cut = render::CutOut(*mask, *BitmapOf(1, 1, {7}), 0, 0, 5, 5, "m");
    EXPECT_EQ(cut.picture.pixels, (Pixels{O | 7, O | G}));
}

TEST(KeyedThumbnailTest, OnlyPureRedBecomesTransparent) {
    const AlphaPicture keyed =
        render::KeyedThumbnail(*BitmapOf(4, 1, {0xFF0000, 0xFE0000, 0xFF0001, 0}));
    EXPECT_EQ(keyed.pixels, (Pixels{0, O | 0xFE0000, O | 0xFF0001, O}));
}

}  // namespace
