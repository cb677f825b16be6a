// The example manifest builds, through the command line, into a library that holds the
// scene as the scene readers expect it.

#include <gtest/gtest.h>

#include <sstream>

#include "SceneTestFolder.h"
#include "imglib/ImageDataItem.h"
#include "imglib/MaskedImageList.h"
#include "imglib/RoScene.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/StringList.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "tools/cli/ExitStatus.h"
#include "tools/decorscene/DecorScene.h"

namespace {

// Splits a line at its tabs. An empty field between two tabs is kept, but one after the last tab
// is dropped, and an empty line gives no fields at all, so f.at(0) in the test would throw on it.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) {
        fields.push_back(f);
    }
    return fields;
}

// Shares the example build between the tests, with its output kept in the fixture's folder.
class DecorSceneExample : public SceneTestFolder {
  protected:
    // Runs the same entry point as the command line and returns the library's path. A fatal ASSERT
    // cannot be used in a function that returns a value, so a failed build is recorded and the
    // path is returned all the same.
    std::string BuildExample() {
        const std::string library = Path("example.zrl");
        const std::vector<std::string> arguments = {"build", DECORSCENE_EXAMPLE_DIR "/example.toml",
                                                    "-o", library, "-q"};
        EXPECT_EQ(decorscene::RunDecorScene(arguments), cli::kExitSuccess);
        return library;
    }
};

// Throws where a test body would assert, because it has to return a reference; GoogleTest reports
// the exception as a failure of the running test. The picture is not copied: the reference is to
// the object the resource item hands out.
const TBitmap& BitmapOf(TzrResourceCollection& lib, const std::string& name,
                        const std::string& type) {
    TzrResourceItem* item = lib.FindResource(name, type);
    if (item == nullptr) {
        throw std::runtime_error("no resource " + name + " " + type);
    }
    const auto* bitmap = dynamic_cast<const TBitmap*>(item->ResObject());
    if (bitmap == nullptr) {
        throw std::runtime_error("not a picture: " + name + " " + type);
    }
    return *bitmap;
}

}  // namespace

// Follows the library the way a reader does: the text gives the surfaces and their finishes, those
// counts shape the layers, the layer stream fills them in, and the names found there lead to the
// masks and textures.
TEST_F(DecorSceneExample, BuildsALibraryWithTheSceneDescription) {
    TzrResourceCollection lib;
    lib.Open(BuildExample(), true);
    const TBitmap& base = BitmapOf(lib, "default", "bmp");
    EXPECT_EQ(base.Width(), 320);
    EXPECT_EQ(base.Height(), 240);

    TzrResourceItem* text = lib.FindResource("scene", "txt");
    // Fatal checks guard each pointer, since the lines after them dereference it.
    ASSERT_NE(text, nullptr);
    const auto* lines = dynamic_cast<const TStringList*>(text->ResObject());
    ASSERT_NE(lines, nullptr);
    ASSERT_GE(lines->Count(), 2);
    EXPECT_EQ(lines->Get(0), "decorsuite scene 1");
    EXPECT_EQ(Fields(lines->Get(1)), (std::vector<std::string>{"base", "default", "bmp"}));

    // The surfaces as the text says, the layers as a reader makes them from its counts.
    struct Surface {
        // The split surface line itself; finishes holds the split lines that followed it, in their
        // order.
        std::vector<std::string> fields;
        std::vector<std::vector<std::string>> finishes;
    };
    std::vector<Surface> surfaces;
    // The first two lines were checked above. From here on a finish line belongs to the nearest
    // surface line before it, so one that comes before any surface fails the test.
    for (int i = 2; i < lines->Count(); ++i) {
        const std::vector<std::string> f = Fields(lines->Get(i));
        if (f.at(0) == "surface") {
            ASSERT_EQ(f.size(), 4u);
            surfaces.push_back({f, {}});
        } else {
            ASSERT_EQ(f.at(0), "finish");
            ASSERT_EQ(f.size(), 4u);
            ASSERT_FALSE(surfaces.empty());
            surfaces.back().finishes.push_back(f);
        }
    }
    // Fatal, because the lines below index both surfaces and, further on, an array of two origins.
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0].fields, (std::vector<std::string>{"surface", "Floor", "Floor", "4"}));
    EXPECT_EQ(surfaces[1].fields,
              (std::vector<std::string>{"surface", "Cabinet", "Cabinet front", "2"}));
    EXPECT_EQ(surfaces[0].finishes[1],
              (std::vector<std::string>{"finish", "f2", "bmp", "Oak herringbone"}));
    EXPECT_EQ(surfaces[1].finishes[0],
              (std::vector<std::string>{"finish", "c1", "bmp", "Oak veneer"}));

    // The layers are given their mask and one texture per finish before the stream is read.
    // Nothing remaining afterwards shows that this shape accounts for the whole stream; layers are
    // added in text order, so layer k belongs to surfaces[k].
    TRoScene scene;
    for (const Surface& s : surfaces) {
        auto layer = std::make_unique<TMaskedImageList>();
        layer->SetMask(std::make_unique<TImageDataItem>());
        for (std::size_t i = 0; i < s.finishes.size(); ++i) {
            layer->AddTexture(std::make_unique<TImageDataItem>());
        }
        scene.AddLayer(std::move(layer));
    }
    TzrResourceItem* layers = lib.FindResource("scene", "layers");
    ASSERT_NE(layers, nullptr);
    const auto stream = layers->CreateResStream();
    scene.LoadFromStream(*stream);
    EXPECT_EQ(stream->Remaining(), 0);

    const TPoint origins[] = {{0, 120}, {24, 50}};
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        SCOPED_TRACE(k);
        TMaskedImageList& layer = scene.GetLayer(static_cast<int>(k));
        EXPECT_EQ(layer.MaskOrigin(), origins[k]);
        const TBitmap& mask = BitmapOf(lib, layer.Mask()->ImageName(), layer.Mask()->ImageType());
        // Cropped to its box: black at every edge of it.
        EXPECT_EQ(mask.Pixel(0, 0), clBlack);
        EXPECT_EQ(mask.Pixel(mask.Width() - 1, mask.Height() - 1), clBlack);
        // Texture i and finish line i describe the same finish, so the full texture is found
        // through the layer and its thumbnail through the text. The texture must be exactly as
        // large as the cropped mask.
        for (int i = 0; i < layer.Count(); ++i) {
            const TImageDataItem& item = layer.GetTexture(i);
            EXPECT_EQ(item.ImageType(), "jpg");
            const TBitmap& texture = BitmapOf(lib, item.ImageName(), item.ImageType());
            EXPECT_EQ(texture.Width(), mask.Width());
            EXPECT_EQ(texture.Height(), mask.Height());
            const std::string& thumbnailName = surfaces[k].finishes[static_cast<std::size_t>(i)][1];
            const TBitmap& thumbnail = BitmapOf(lib, thumbnailName, "bmp");
            // Fatal, because the loops below read a fixed 58 x 47 pixels.
            ASSERT_EQ(thumbnail.Width(), 58);
            ASSERT_EQ(thumbnail.Height(), 47);
            // The see-through red in the corners and nowhere else.
            int red = 0;
            for (int y = 0; y < 47; ++y) {
                for (int x = 0; x < 58; ++x) {
                    red += thumbnail.Pixel(x, y) == clRed;
                }
            }
            EXPECT_EQ(thumbnail.Pixel(0, 0), clRed);
            EXPECT_EQ(thumbnail.Pixel(57, 46), clRed);
            // Fewer than 48 of the 2726 pixels may be red, on average under 12 a corner. A finish
            // that came out pure red over a wider area would push the count past this.
            EXPECT_LT(red, 4 * 12);
        }
    }

    TzrResourceItem* finishes = lib.FindResource("finishes", "txt");
    ASSERT_NE(finishes, nullptr);
    const auto* names = dynamic_cast<const TStringList*>(finishes->ResObject());
    ASSERT_NE(names, nullptr);
    // One list for the whole scene: the floor's four finishes first, then the cabinet's two, each
    // as its thumbnail's resource name and its label.
    EXPECT_EQ(names->Lines(),
              (std::vector<std::string>{"f1=Grey stone tiles", "f2=Oak herringbone",
                                        "f3=Terracotta, half bond", "f4=Poured resin, warm grey",
                                        "c1=Oak veneer", "c2=Sage satin"}));
}

TEST_F(DecorSceneExample, TheCommandLineRefusesWhatItCannotDo) {
    const std::string manifest = DECORSCENE_EXAMPLE_DIR "/example.toml";
    // Each row has one thing wrong: no arguments, no output, an unknown command, no manifest, a -j
    // of 0, an unknown option and a manifest that does not exist.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"build", manifest},
        {"make", manifest, "-o", Path("x.zrl")},
        {"build", "-o", Path("x.zrl")},
        {"build", manifest, "-o", Path("x.zrl"), "-j", "0"},
        {"build", manifest, "-o", Path("x.zrl"), "--colour"},
        {"build", Path("missing.toml"), "-o", Path("x.zrl")},
    };
    for (const auto& arguments : refused) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(decorscene::RunDecorScene(arguments), cli::kExitFailure);
    }
    // Every row that names an output names this same path, so one look after the loop shows that
    // no refused run left a library behind.
    EXPECT_FALSE(std::filesystem::exists(Path("x.zrl")));
    EXPECT_EQ(decorscene::RunDecorScene(std::vector<std::string>{"--help"}), cli::kExitSuccess);
    EXPECT_NE(decorscene::DecorSceneHelp().find("-o, --output LIBRARY"), std::string::npos);
}
