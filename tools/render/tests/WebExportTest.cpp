// The web export's pieces: cut-outs, thumbnails and the command line of --web.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "imglib/MaskComposition.h"
#include "platform/graphics/Bitmap.h"
#include "tools/cli/CliErrors.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/RenderRequest.h"
#include "tools/render/WebExport.h"

namespace {

using namespace render;

using Pixels = std::vector<std::uint32_t>;

// One command line and its expected outcome. The words are the arguments alone, without the
// program's name.
struct WebRequestCase {
    const char* name;
    std::vector<std::string> words;
    const char* error;  // nullptr: accepted
};

// Each error here is a fragment that must occur somewhere in the message, not the whole text. An
// accepted row has to use lib.zrl and site, since the test compares with those fixed values.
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
    // The parsed result is dropped because only the exception counts. ADD_FAILURE reports a
    // command line that was wrongly accepted, which would otherwise pass unnoticed.
    try {
        render::ParseRenderRequest(c.words);
        ADD_FAILURE() << "accepted";
    } catch (const cli::EUsageError& e) {
        EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
    }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(CommandLines, WebRequestTest, testing::ValuesIn(kWebRequests),
                         [](const auto& tested) { return std::string(tested.param.name); });

// CutOut and KeyedThumbnail on pictures small enough to spell out.
std::unique_ptr<TBitmap> BitmapOf(int width, int height, const Pixels& pixels) {
    // Pixels go in row by row from the top left. The copy does not check bounds, so the list must
    // not hold more than width * height values.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    std::copy(pixels.begin(), pixels.end(), bitmap->Pixels());
    return bitmap;
}

constexpr std::uint32_t B = 0x000000;
constexpr std::uint32_t W = 0xFFFFFF;
constexpr std::uint32_t G = 0x00FF00;
// ORed onto a 24-bit colour it fills the top byte, the alpha. O by itself is therefore opaque
// black, while a plain 0 is a transparent pixel.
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

// In the first case the mask is black at (1, 1), (2, 1) and (1, 2), so the result shrinks to 2 x 2
// at (10 + 1, 20 + 1) and its white corner stays transparent. With origin -2 only the mask's
// column 2 is on the picture, and its one black pixel gives 0x13 at (0, 1).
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

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CutOutCase.
void PrintTo(const CutOutCase& c, std::ostream* out) {
    *out << c.name;
}

class CutOutTest : public testing::TestWithParam<CutOutCase> {};

TEST_P(CutOutTest, KeepsWhatTheCompositionLays) {
    const CutOutCase& c = GetParam();
    Pixels texture;
    for (int v = 0; v < c.textureHeight; ++v) {
        for (int u = 0; u < c.textureWidth; ++u) {
            // Counting from 1 keeps texture pixel (0, 0) distinct from the mask's black.
            texture.push_back(static_cast<std::uint32_t>(0x10 * v + u + 1));
        }
    }
    const render::Cutout cut =
        render::CutOut(*BitmapOf(3, 3, kMask), *BitmapOf(c.textureWidth, c.textureHeight, texture),
                       c.originX, c.originY, 50, 50, "mask");
    EXPECT_EQ(cut.picture.width, c.width);
    EXPECT_EQ(cut.picture.height, c.height);
    // An empty cut-out has no meaningful position, so the zeros given for x and y in that case are
    // not checked.
    if (!c.pixels.empty()) {
        EXPECT_EQ(cut.x, c.x);
        EXPECT_EQ(cut.y, c.y);
    }
    EXPECT_EQ(cut.picture.pixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Masks, CutOutTest, testing::ValuesIn(kCutOuts),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A pixel that mixes (green under the texture) is neither in the cut-out nor left: the mix
// keeps the picture's bits of the mask and sets the texture's others. Beyond the texture the
// mask's own pixel is set outright, whatever its colour.
TEST(CutOutMix, GreyUnderTheTextureMixesGreyBeyondItIsSet) {
    // The texture is 2 pixels wide, so the first green lies under it and the second beyond it.
    const auto mask = BitmapOf(3, 1, {B, G, G});
    const Cutout cut = CutOut(*mask, *BitmapOf(2, 1, {0x123456, 0xABCDEF}), 4, 2, 10, 10, "m");
    EXPECT_EQ(cut.x, 4);
    EXPECT_EQ(cut.y, 2);
    EXPECT_EQ(cut.picture.width, 3);
    EXPECT_EQ(cut.picture.pixels, (Pixels{O | 0x123456, 0, O | G}));
    // The mix has its own rectangle, cropped to the one mixing pixel: origin 4 plus mask column 1.
    EXPECT_EQ(cut.mix.x, 5);
    EXPECT_EQ(cut.mix.y, 2);
    EXPECT_EQ(cut.mix.width, 1);
    EXPECT_EQ(cut.mix.height, 1);
    EXPECT_EQ(cut.mix.keep, Pixels{G});
    // The texture's 0xABCDEF without the mask's bits 0x00FF00.
    EXPECT_EQ(cut.mix.set, Pixels{0xAB00EF});
    // The stored picture is twice as high as the mix: the keep values on top, the set values
    // below.
    const std::unique_ptr<TBitmap> stored = MixPicture(cut.mix);
    EXPECT_EQ(stored->Width(), 1);
    EXPECT_EQ(stored->Height(), 2);
    EXPECT_EQ(stored->Pixel(0, 0), G);
    EXPECT_EQ(stored->Pixel(0, 1), 0xAB00EFu);

    // A mask of black and white mixes nothing.
    EXPECT_TRUE(CutOut(*BitmapOf(3, 3, kMask), *BitmapOf(3, 3, Pixels(9, 7)), 0, 0, 5, 5, "m")
                    .mix.keep.empty());
}

// Every pixel of a mask of all colours on a picture: the cut-out and the mix, applied as the
// page applies them, give the composition's own result over any picture.
TEST(CutOutMix, PiecesRebuildTheCompositionOverAnyPicture) {
    Pixels maskPixels;
    Pixels texturePixels;
    Pixels scenePixels;
    for (std::uint32_t i = 0; i < 64; ++i) {
        maskPixels.push_back((i * 0x2F1D3Bu) & 0xFFFFFF);
        texturePixels.push_back((i * 0x9E3779u + 0x55) & 0xFFFFFF);
        scenePixels.push_back((i * 0x6A09E6u + 0x3C) & 0xFFFFFF);
    }
    maskPixels[3] = B;
    maskPixels[4] = W;
    const auto mask = BitmapOf(8, 8, maskPixels);
    // BitmapOf copies all it is given, so the list is cut to 6 * 7 = 42. The texture is smaller
    // than the mask, which leaves two columns and a row of the mask beyond it.
    const auto texture = BitmapOf(6, 7, Pixels(texturePixels.begin(), texturePixels.begin() + 42));
    // The mask is cut at the left and top with -3, lies wholly inside with 0, and is cut at the
    // right and bottom with 5.
    for (const int origin : {-3, 0, 5}) {
        SCOPED_TRACE(origin);
        auto expected = BitmapOf(10, 10, Pixels(100, 0));
        for (std::size_t i = 0; i < 100; ++i) {
            expected->Pixels()[i] = scenePixels[i % 64];
        }
        // Copied before the composition changes expected, so both start from the same scene.
        auto shown = BitmapOf(10, 10, Pixels(expected->Pixels(), expected->Pixels() + 100));
        ComposeThroughMask(expected->Canvas(), {origin, origin + 1}, mask.get(), texture.get(),
                           mask.get());
        const Cutout cut = CutOut(*mask, *texture, origin, origin + 1, 10, 10, "m");
        for (int y = 0; y < cut.picture.height; ++y) {
            for (int x = 0; x < cut.picture.width; ++x) {
                const std::uint32_t p = cut.picture.pixels[std::size_t(y * cut.picture.width + x)];
                // Alpha is all or nothing, so plain copying is enough and no blending can round a
                // colour.
                ASSERT_TRUE(p >> 24 == 0 || p >> 24 == 0xFF);
                if (p >> 24 == 0xFF) {
                    shown->ScanLine(cut.y + y)[cut.x + x] = p & 0xFFFFFF;
                }
            }
        }
        for (int y = 0; y < cut.mix.height; ++y) {
            for (int x = 0; x < cut.mix.width; ++x) {
                const std::size_t i = std::size_t(y * cut.mix.width + x);
                std::uint32_t& p = shown->ScanLine(cut.mix.y + y)[cut.mix.x + x];
                // This runs over the whole rectangle, so pixels in it that do not mix must carry
                // values that still give the right result, such as keep 0xFFFFFF with set 0.
                p = (p & cut.mix.keep[i]) | cut.mix.set[i];
            }
        }
        // All 100 pixels are compared, so a change outside the mask fails too.
        EXPECT_TRUE(std::equal(shown->Pixels(), shown->Pixels() + 100, expected->Pixels()));
    }
}

TEST(KeyedThumbnailTest, OnlyPureRedBecomesTransparent) {
    // The near reds are one step off in a single channel, which rules out any tolerance. Black
    // checks that a zero colour still comes out opaque, while the keyed pixel loses its red as
    // well as its alpha.
    const codec::AlphaPicture keyed =
        KeyedThumbnail(*BitmapOf(4, 1, {0xFF0000, 0xFE0000, 0xFF0001, 0}));
    EXPECT_EQ(keyed.pixels, (Pixels{0, O | 0xFE0000, O | 0xFF0001, O}));
}

}  // namespace
