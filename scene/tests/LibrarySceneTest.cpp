/*
 * Checks how a scene description is read from a resource library and encoded again. A library is
 * built as bytes, written to a file, opened and passed to ReadLibraryScene, which joins the
 * "scene" text (tabs, finish names, thumbnails) with the "scene" layer stream (masks, origins,
 * textures). Without a scene of its own a library yields the kitchen, while half a scene, or two
 * halves that disagree, raises ESceneError. The last test calls LoadSceneLayers directly on a
 * parsed text, with no library between.
 */
#include "scene/LibraryScene.h"

#include <gtest/gtest.h>

#include "kitchen/KitchenCatalogue.h"
#include "reslib/ResourceCollection.h"
#include "scene/KitchenScene.h"
#include "scene/SceneErrors.h"
#include "scene/SceneLayers.h"
#include "scene/SceneText.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/ExpectError.h"
#include "testsupport/TempFolderTest.h"

namespace {

using scenebytes::Resource;

class LibrarySceneTest : public TempFolderTest {
  protected:
    // The collection is destroyed on return, so the description has to stand without it: the tests
    // look at it only afterwards.
    scene::SceneDescription Read(const std::string& bytes) {
        TzrResourceCollection library;
        library.Open(Write("scene.zrl", bytes), true);
        return scene::ReadLibraryScene(library);
    }
    // The four-surface library with its scene resources replaced.
    static std::string WithScene(const std::string& text, const std::string& layers) {
        // Of the pictures only the base is stored. The masks and textures that the layers name are
        // left out, since the cases built here are about the description itself.
        const scenebytes::TestScene test = scenebytes::FourSurfaceScene();
        return scenebytes::LibraryFile(
            {{"room", "bmp", scenebytes::BitmapFile(test.base, scenebytes::BasePixel)},
             {"scene", "txt", text},
             {"scene", "layers", layers}});
    }
};

TEST_F(LibrarySceneTest, ReadsTheLibrarysOwnScene) {
    const scenebytes::TestScene test = scenebytes::FourSurfaceScene();
    const scene::SceneDescription read = Read(scenebytes::DescribedSceneLibrary(test));
    EXPECT_TRUE(read.fromLibrary);
    EXPECT_EQ(read.base.name, "room");
    // The sizes are asserted, not just expected, because the loops below index both lists by the
    // same number.
    ASSERT_EQ(read.surfaces.size(), test.surfaces.size());
    for (std::size_t s = 0; s < test.surfaces.size(); ++s) {
        const scene::SurfaceDescription& surface = read.surfaces[s];
        EXPECT_EQ(surface.tabName, test.surfaces[s].tabName);
        EXPECT_EQ(surface.mask.name, test.surfaces[s].mask);
        EXPECT_EQ(surface.mask.type, "bmp");
        EXPECT_EQ(surface.origin, (TPoint{test.surfaces[s].originX, test.surfaces[s].originY}));
        ASSERT_EQ(surface.finishes.size(), test.surfaces[s].finishes.size());
        for (std::size_t f = 0; f < surface.finishes.size(); ++f) {
            EXPECT_EQ(surface.finishes[f].texture.name, test.surfaces[s].finishes[f].texture);
            EXPECT_EQ(surface.finishes[f].thumbnail.name, test.surfaces[s].finishes[f].thumbnail);
            EXPECT_EQ(surface.finishes[f].name, test.surfaces[s].finishes[f].name);
        }
    }
}

TEST_F(LibrarySceneTest, TheEncodedSceneIsTheFormatsBytes) {
    const scenebytes::TestScene test = scenebytes::FourSurfaceScene();
    const scene::SceneDescription read = Read(scenebytes::DescribedSceneLibrary(test));
    const scene::SceneResources encoded = scene::EncodeScene(read);
    // The expected text and bytes come from the test builder, not from EncodeScene, so a mistake
    // shared by reader and writer still shows.
    EXPECT_EQ(encoded.text, scenebytes::SceneTextOf(test));
    EXPECT_EQ(std::string(encoded.layers.begin(), encoded.layers.end()),
              scenebytes::SceneLayersOf(test));
}

// A library from before scenes were described shows the kitchen, named by its own
// "finishes" text.
TEST_F(LibrarySceneTest, ALibraryWithoutASceneIsTheKitchen) {
    const scene::SceneDescription read = Read(scenebytes::SmallSceneLibrary());
    EXPECT_FALSE(read.fromLibrary);
    ASSERT_EQ(read.surfaces.size(), 3u);
    EXPECT_EQ(read.base.name, "default");
    EXPECT_EQ(read.surfaces[0].tabName, "Cabinet");
    EXPECT_EQ(read.surfaces[0].displayName, "Cabinet fronts");
    EXPECT_EQ(read.surfaces[0].origin, (TPoint{0, 172}));
    ASSERT_EQ(read.surfaces[0].finishes.size(), 20u);
    EXPECT_EQ(read.surfaces[0].finishes[0].texture.name, "(cabinet__14-4-quillon");
    EXPECT_EQ(read.surfaces[0].finishes[0].name, "Honey oak");
    EXPECT_EQ(read.surfaces[0].finishes[1].name, "");  // the small library names a few only
    // Row 8 counts from 0, so it is the ninth finish, and its thumbnail is t9.
    EXPECT_EQ(read.surfaces[1].finishes[8].thumbnail.name, "t9");
}

TEST_F(LibrarySceneTest, RefusesAHalfOrBrokenDescriptionNamingWhatIsWrong) {
    const scenebytes::TestScene test = scenebytes::FourSurfaceScene();
    const std::string text = scenebytes::SceneTextOf(test);
    const std::string layers = scenebytes::SceneLayersOf(test);
    // Only the layer streams are made from these altered copies; the text keeps the original
    // counts. Dropping a surface gives 3 layers against the text's 4, and repeating a finish gives
    // the first layer 4 textures against 3.
    scenebytes::TestScene fewer = test;
    fewer.surfaces.pop_back();
    scenebytes::TestScene moreTextures = test;
    moreTextures.surfaces[0].finishes.push_back(moreTextures.surfaces[0].finishes[0]);
    struct Case {
        std::string library;
        std::string message;
    };
    // Either resource alone is an error, not a reason to fall back to the kitchen. Cutting two
    // bytes halves the four-byte length of the last, empty description. In the final case the text
    // names one surface and the stream holds four, yet the text's own error is the one reported.
    const Case cases[] = {
        {scenebytes::LibraryFile({{"scene", "txt", text}}),
         "the library's scene has no layers (resource \"scene\", type \"layers\")"},
        {scenebytes::LibraryFile({{"scene", "layers", layers}}),
         "the library's scene has no text (resource \"scene\", type \"txt\")"},
        {WithScene(text, scenebytes::SceneLayersOf(fewer)),
         "scene layers: Layer count in stream (3) differs from the scene's (4)"},
        {WithScene(text, scenebytes::SceneLayersOf(moreTextures)),
         "scene layers: Texture count in stream (4) differs from the layer's (3)"},
        {WithScene(text, layers + "x"), "scene layers: more bytes than the scene text describes"},
        {WithScene(text, layers.substr(0, layers.size() - 2)), "scene layers: Stream read error"},
        {WithScene("decorsuite scene 1\r\nbase\troom\tbmp\r\nsurface\tA\tA\t1\r\n", layers),
         "scene text, line 3: surface A says 1 finishes but 0 follow it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ExpectError<ESceneError>([&] { Read(c.library); }, c.message);
    }
}

// A stream cut inside the last layer's origin reads the rest of the numbers without a
// check; writing it again tells.
TEST_F(LibrarySceneTest, ALayerStreamCutInsideANumberIsRefused) {
    // One surface with 3 finishes makes a stream of 131 bytes: 4 for the layer count, 25 for the
    // mask's texts, 8 for the origin, 4 for the texture count and 30 for each texture.
    scenebytes::TestScene one = scenebytes::FourSurfaceScene();
    one.surfaces.resize(1);
    const std::string layers = scenebytes::SceneLayersOf(one);
    std::vector<std::uint8_t> bytes(layers.begin(), layers.end());
    // Written by hand to agree with the stream's one layer and 3 textures, so that the cut is the
    // only thing wrong.
    scene::SceneDescription description =
        scene::ParseSceneText({"decorsuite scene 1", "base\troom\tbmp", "surface\tWalls\tW\t3",
                               "finish\ta1\tbmp\t", "finish\ta2\tbmp\t", "finish\ta3\tbmp\t"});
    // Tries every proper, non-empty prefix, 1 to 130 bytes, so that cuts fall inside each number
    // and text as well as between them.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        scene::SceneDescription copy = description;
        EXPECT_THROW(scene::LoadSceneLayers(std::span(bytes.data(), cut), copy), ESceneError);
        // A refused stream must leave the description as it was, with no half-loaded layer.
        EXPECT_EQ(copy, description);
    }
    // The whole stream loads, which shows that the refusals above came from the cuts. Texture
    // names count from 0, so the third finish has texture 2.
    scene::LoadSceneLayers(bytes, description);
    EXPECT_EQ(description.surfaces[0].finishes[2].texture.name, "Walls texture 2");
}

}  // namespace
