/*
 * Checks how a scene links its library, layers, base image and target, and how a texture choice
 * passes through it. Pictures are put into a library already decoded, and items find them there by
 * name and type. ApplyTexture copies the target's bitmap into the work bitmap, composes the
 * layer's mask and texture there and copies the result back, so successive choices build on what
 * the target shows. Further tests cover the stream form of the layers, ownership at destruction
 * and a comparison with a plain reference over random pictures.
 */
#include "imglib/RoScene.h"

#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "imglib/ImgLibErrors.h"
#include "imglib/MaskComposition.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Picture.h"
#include "testsupport/ExpectError.h"

using namespace imgtest;

namespace {

constexpr TColor kGrey = 0x808080;
constexpr TColor kRed = 0xFF0000;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0x0000FF;

// Builds a layer whose items have no library yet; they get one when the layer is added to a scene
// that has it, or through SetLibrary. Without a picker the layer's list box is null.
std::unique_ptr<TMaskedImageList> Layer(const std::string& mask, TPoint origin,
                                        std::vector<std::string> textures,
                                        TListBox* picker = nullptr) {
    auto layer = std::make_unique<TMaskedImageList>();
    layer->SetMask(CreateImageDataItem(mask, "bmp", ""));
    layer->SetMaskOrigin(origin);
    for (auto& t : textures) {
        layer->AddTexture(CreateImageDataItem(t, "bmp", ""));
    }
    layer->SetListBox(picker);
    return layer;
}

// Which columns of row 0 of a bitmap hold which colour, as one colour per column.
std::vector<TColor> Row(const TBitmap& b, int y = 0) {
    return {b.ScanLine(y), b.ScanLine(y) + b.Width()};
}

}  // namespace

TEST(RoScene, StartsWithAnEmptyWorkBitmapAndNothingElse) {
    TRoScene scene;
    TListBox picker;
    EXPECT_TRUE(scene.WorkBitmap().Empty());
    EXPECT_EQ(scene.Count(), 0);
    EXPECT_EQ(scene.FindLayer(&picker), nullptr);
    EXPECT_EQ(scene.FindLayer(nullptr), nullptr);
    EXPECT_EQ(scene.Library(), nullptr);
    EXPECT_EQ(scene.Target(), nullptr);
    EXPECT_EQ(scene.BaseImage(), nullptr);
}

TEST(RoScene, LayersAreIndexedAndFoundByTheirPicker) {
    TListBox cabinet, floor, other;
    TRoScene scene;
    EXPECT_EQ(scene.AddLayer(Layer("a", {}, {}, &cabinet)), 0);
    EXPECT_EQ(scene.AddLayer(Layer("b", {}, {}, &floor)), 1);
    // Shares its picker with layer 0. A search by picker returns the first match, so layer 2 can
    // be reached by index alone.
    EXPECT_EQ(scene.AddLayer(Layer("c", {}, {}, &cabinet)), 2);
    EXPECT_EQ(scene.Count(), 3);
    EXPECT_EQ(scene.FindLayer(&cabinet), &scene.GetLayer(0));
    EXPECT_EQ(scene.FindLayer(&floor), &scene.GetLayer(1));
    EXPECT_EQ(scene.FindLayer(&other), nullptr);
    EXPECT_EQ(scene.GetLayer(2).Mask()->ImageName(), "c");
    // The two nearest invalid indices: one below the first layer and one past the last of three.
    ExpectListIndexErrors({-1, 3}, [&](int index) { scene.GetLayer(index); });
    // A null layer is refused before anything is added, so the count stays at 3.
    EXPECT_THROW(scene.AddLayer(nullptr), ErilImageData);
    EXPECT_EQ(scene.Count(), 3);
}

TEST(RoScene, TheLibraryIsHandedDownToLayersAndOnlyByAddLayerToTheBaseImage) {
    HandLibrary first, second;
    TRoScene scene;
    scene.AddLayer(Layer("m0", {}, {"t0"}));
    scene.SetLibrary(&first.lib);
    EXPECT_EQ(scene.GetLayer(0).Library(), &first.lib);
    EXPECT_EQ(scene.GetLayer(0).Mask()->Library(), &first.lib);
    EXPECT_EQ(scene.GetLayer(0).GetTexture(0).Library(), &first.lib);

    scene.SetBaseImage(CreateImageDataItem("default", "bmp", ""));
    EXPECT_EQ(scene.BaseImage()->Library(), &first.lib);

    // Changing the library relinks the layers and their items but leaves the base image on the
    // library it had.
    scene.SetLibrary(&second.lib);
    EXPECT_EQ(scene.GetLayer(0).GetTexture(0).Library(), &second.lib);
    EXPECT_EQ(scene.BaseImage()->Library(), &first.lib);

    // Adding a layer has a side effect: besides the new layer, the base image is linked to the
    // scene's current library.
    scene.AddLayer(Layer("m1", {}, {"t1"}));
    EXPECT_EQ(scene.GetLayer(1).GetTexture(0).Library(), &second.lib);
    EXPECT_EQ(scene.BaseImage()->Library(), &second.lib);
}

TEST(RoScene, TheBaseImageFillsTheWorkBitmapButNotTheTarget) {
    HandLibrary hand;
    hand.Put("default", "bmp", Solid(3, 2, kGrey));
    hand.Put("notes", "txt", std::make_unique<TStringList>());
    TPicture target;
    // A small red picture of another size than the base, so that any write to the target would
    // show.
    target.Bitmap().Assign(Solid(1, 1, kRed).get());
    TRoScene scene;
    scene.SetTarget(&target);

    // No library yet: nothing to copy.
    scene.SetBaseImage(CreateImageDataItem("default", "bmp", ""));
    EXPECT_TRUE(scene.WorkBitmap().Empty());

    scene.SetLibrary(&hand.lib);
    TBitmap* work = &scene.WorkBitmap();
    // The scene hands the replaced item back to the caller. The upper-case name still finds the
    // resource stored as "default".
    auto replaced = scene.SetBaseImage(CreateImageDataItem("DEFAULT", "BMP", ""));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->ImageName(), "default");
    // The address must not change: callers may hold on to the work bitmap, so new content goes
    // into the same object.
    EXPECT_EQ(&scene.WorkBitmap(), work);
    EXPECT_EQ(scene.WorkBitmap().Width(), 3);
    EXPECT_EQ(scene.WorkBitmap().Pixel(2, 1), kGrey);
    EXPECT_EQ(target.Width(), 1);
    EXPECT_EQ(target.Bitmap().Pixel(0, 0), kRed);
    // The work bitmap is a copy, not the library's bitmap.
    EXPECT_NE(scene.BaseImage()->GetBitmap(), &scene.WorkBitmap());

    // A resource the library lacks empties it.
    scene.SetBaseImage(CreateImageDataItem("missing", "bmp", ""));
    EXPECT_TRUE(scene.WorkBitmap().Empty());

    // A failing picture: the item is set and linked, the work bitmap is as it was.
    scene.SetBaseImage(CreateImageDataItem("default", "bmp", ""));
    EXPECT_THROW(scene.SetBaseImage(CreateImageDataItem("notes", "txt", "")), EInvalidCast);
    EXPECT_EQ(scene.BaseImage()->ImageName(), "notes");
    EXPECT_EQ(scene.BaseImage()->Library(), &hand.lib);
    EXPECT_EQ(scene.WorkBitmap().Pixel(2, 1), kGrey);

    // Null is refused before the current item is given up, so "notes" stays in place.
    EXPECT_THROW(scene.SetBaseImage(nullptr), ErilImageData);
    EXPECT_EQ(scene.BaseImage()->ImageName(), "notes");

    // Writing the work bitmap copies into the scene's own object.
    auto other = Solid(2, 2, kBlue);
    scene.SetWorkBitmap(other.get());
    EXPECT_EQ(&scene.WorkBitmap(), work);
    EXPECT_EQ(scene.WorkBitmap().Pixel(1, 1), kBlue);
    // Changing the source afterwards shows that the pixels were copied and not shared.
    other->SetPixel(1, 1, kRed);
    EXPECT_EQ(scene.WorkBitmap().Pixel(1, 1), kBlue);
}

// An 8 x 4 scene with two surfaces: A covers columns 0 to 3, B (placed at column 2, its
// first two columns white) covers columns 4 to 7.
class ApplyTextureTest : public testing::Test {
  protected:
    void SetUp() override {
        hand_.Put("maskA", "bmp", Solid(4, 4, clBlack));
        // Placed at column 2, this mask spans columns 2 to 7. Its white columns 0 and 1 fall on
        // scene columns 2 and 3, which belong to surface A.
        auto maskB = Solid(6, 4, clBlack);
        for (int y = 0; y < 4; ++y) {
            maskB->SetPixel(0, y, clWhite);
            maskB->SetPixel(1, y, clWhite);
        }
        hand_.Put("maskB", "bmp", std::move(maskB));
        hand_.Put("red", "bmp", Solid(4, 4, kRed));
        // Larger than the 4 x 4 mask on purpose: the part beyond the mask must not be drawn.
        hand_.Put("green", "bmp", Solid(5, 5, kGreen));
        hand_.Put("blue", "bmp", Solid(6, 4, kBlue));
        scene_.SetLibrary(&hand_.lib);
        scene_.SetTarget(&target_);
        scene_.AddLayer(Layer("maskA", {0, 0}, {"red", "green"}, &pickerA_));
        scene_.AddLayer(Layer("maskB", {2, 0}, {"blue"}, &pickerB_));
        target_.Bitmap().Assign(Solid(8, 4, kGrey).get());
        // Attached after the first Assign, so the counter starts at 0 and counts just what the
        // tests cause.
        target_.OnChange = [this] { ++targetChanges_; };
    }

    // Members are destroyed in reverse order, so the library and the target declared here outlive
    // the scene that points to them.
    HandLibrary hand_;
    TPicture target_;
    TRoScene scene_;
    TListBox pickerA_, pickerB_;
    int targetChanges_ = 0;
};

TEST_F(ApplyTextureTest, ChoicesAccumulateAcrossLayers) {
    TMaskedImageList& a = *scene_.FindLayer(&pickerA_);
    TMaskedImageList& b = *scene_.FindLayer(&pickerB_);
    const TColor g = kGrey, R = kRed, G = kGreen, B = kBlue;

    scene_.ApplyTexture(a, 0);
    EXPECT_EQ(Row(target_.Bitmap()), (std::vector<TColor>{R, R, R, R, g, g, g, g}));
    EXPECT_GT(targetChanges_, 0);

    // Green replaces red completely because the whole of mask A is black. Column 4 stays grey
    // although the green texture is 5 wide.
    scene_.ApplyTexture(a, 1);
    EXPECT_EQ(Row(target_.Bitmap()), (std::vector<TColor>{G, G, G, G, g, g, g, g}));

    // Mask B overlaps surface A in columns 2 and 3 but is white there, so the green chosen before
    // survives.
    scene_.ApplyTexture(b, 0);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(Row(target_.Bitmap(), y), (std::vector<TColor>{G, G, G, G, B, B, B, B}));
        EXPECT_EQ(Row(scene_.WorkBitmap(), y), Row(target_.Bitmap(), y));
    }
    // Each layer remembers its own last choice; applying B does not touch A's.
    EXPECT_EQ(a.SelectedIndex(), 1);
    EXPECT_EQ(b.SelectedIndex(), 0);
}

TEST_F(ApplyTextureTest, EachCallComposesOverWhatTheTargetShowsNow) {
    TMaskedImageList& b = scene_.GetLayer(1);
    scene_.ApplyTexture(b, 0);
    // The caller brings the picture back; the work bitmap's old content plays no part.
    target_.Bitmap().Assign(Solid(8, 4, kGrey).get());
    target_.Bitmap().SetPixel(0, 0, kRed);
    scene_.ApplyTexture(b, 0);
    EXPECT_EQ(target_.Bitmap().Pixel(0, 0), kRed);
    // Column 3 lies under mask B, in its white part, so it shows the fresh grey, while column 4 is
    // the first that is painted.
    EXPECT_EQ(target_.Bitmap().Pixel(3, 0), kGrey);
    EXPECT_EQ(target_.Bitmap().Pixel(4, 0), kBlue);

    // A layer that is not the scene's own composes just as well.
    HandLibrary other;
    other.Put("m", "bmp", Solid(1, 1, clBlack));
    other.Put("t", "bmp", Solid(1, 1, kGreen));
    // The origin is the last pixel of the 8 x 4 target, so the 1 x 1 mask just fits. The layer's
    // own library supplies the pictures, as the scene's has no "m" or "t".
    auto stranger = Layer("m", {7, 3}, {"t"});
    stranger->SetLibrary(&other.lib);
    scene_.ApplyTexture(*stranger, 0);
    EXPECT_EQ(target_.Bitmap().Pixel(7, 3), kGreen);
}

TEST_F(ApplyTextureTest, AFailedCompositionLeavesTheTargetUnchanged) {
    TMaskedImageList& a = scene_.GetLayer(0);
    scene_.ApplyTexture(a, 0);
    const std::vector<TColor> before = Row(target_.Bitmap());
    const int changes = targetChanges_;
    // Gives the work bitmap a size unlike the target's, so that the width of 8 found after the
    // failure proves the copy was made first.
    scene_.SetWorkBitmap(Solid(1, 1, kBlue).get());
    try {
        // The layer has textures 0 and 1, so 2 is the first index out of range.
        scene_.ApplyTexture(a, 2);
        ADD_FAILURE() << "no error";
    } catch (const ErilImageData& e) {
        EXPECT_EQ(e.Message(), "Index out of bounds");
    }
    EXPECT_EQ(Row(target_.Bitmap()), before);
    // No change is reported either, since the copy back to the target is the last step and was not
    // reached.
    EXPECT_EQ(targetChanges_, changes);
    // The work bitmap holds the copy of the target made before the failure.
    EXPECT_EQ(scene_.WorkBitmap().Width(), 8);
    EXPECT_EQ(Row(scene_.WorkBitmap()), before);

    // Puts an object that is no bitmap under the texture's name, so this time the index is valid
    // and fetching the picture fails.
    hand_.Put("red", "bmp", std::make_unique<TStringList>());
    EXPECT_THROW(scene_.ApplyTexture(a, 0), EInvalidCast);
    EXPECT_EQ(Row(target_.Bitmap()), before);
}

TEST_F(ApplyTextureTest, WithoutTargetOrTargetBitmap) {
    TRoScene scene;
    EXPECT_THROW(scene.ApplyTexture(scene_.GetLayer(0), 0), ErilImageData);
    // The missing target is noticed before the layer is told of the choice, so its selection is
    // still -1.
    EXPECT_EQ(scene_.GetLayer(0).SelectedIndex(), -1);

    // A picture with no bitmap is given an empty one, and an empty picture stays empty.
    TPicture blank;
    scene.SetTarget(&blank);
    // The empty bitmap is copied to the work bitmap, which leaves no pixels to compose on, and the
    // copy back keeps the width at 0.
    scene.ApplyTexture(scene_.GetLayer(0), 0);
    EXPECT_TRUE(blank.HasBitmap());
    EXPECT_EQ(blank.Width(), 0);
}

TEST_F(ApplyTextureTest, StorageIsReusedFromCallToCall) {
    TMaskedImageList& a = scene_.GetLayer(0);
    scene_.ApplyTexture(a, 0);
    // Taken after a first call, which has brought the work bitmap to the target's size. Later
    // calls of equal size must keep both pixel buffers where they are.
    const std::uint32_t* work = scene_.WorkBitmap().Pixels();
    const std::uint32_t* shown = target_.Bitmap().Pixels();
    for (int i = 0; i < 4; ++i) {
        scene_.ApplyTexture(a, i % 2);
        EXPECT_EQ(scene_.WorkBitmap().Pixels(), work);
        EXPECT_EQ(target_.Bitmap().Pixels(), shown);
    }
}

TEST(RoSceneStream, ThreeLayersAreTheCountAndTheirRecords) {
    TRoScene scene;
    scene.SetBaseImage(CreateImageDataItem("default", "bmp", ""));
    scene.AddLayer(Layer("m0", {0, 172}, {"a", "b"}));
    scene.AddLayer(Layer("m1", {173, 220}, {}));
    scene.AddLayer(Layer("m2", {-1, 344}, {"c"}));
    // The layer count comes first, then for each layer its mask item, origin X and Y, texture
    // count and texture items. The base image is set but does not appear in the stream.
    const std::string expected = Int32(3) + Item("m0", "bmp") + Int32(0) + Int32(172) + Int32(2) +
                                 Item("a", "bmp") + Item("b", "bmp") + Item("m1", "bmp") +
                                 Int32(173) + Int32(220) + Int32(0) + Item("m2", "bmp") +
                                 Int32(-1) + Int32(344) + Int32(1) + Item("c", "bmp");
    TMemoryStream stream;
    scene.SaveToStream(stream);
    EXPECT_EQ(Contents(stream), expected);

    // Loading fills items that already exist, so this scene has the same shape, with 2, 0 and 1
    // textures, and other names that the stream must overwrite. Its base image has to stay as it
    // is.
    TRoScene shaped;
    shaped.SetBaseImage(CreateImageDataItem("base", "jpg", ""));
    shaped.AddLayer(Layer("x", {}, {"x", "x"}));
    shaped.AddLayer(Layer("x", {}, {}));
    shaped.AddLayer(Layer("x", {}, {"x"}));
    stream.SetPosition(0);
    shaped.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(shaped.GetLayer(0).GetTexture(1).ImageName(), "b");
    EXPECT_EQ(shaped.GetLayer(1).MaskOrigin(), (TPoint{173, 220}));
    EXPECT_EQ(shaped.GetLayer(2).Mask()->ImageName(), "m2");
    EXPECT_EQ(shaped.BaseImage()->ImageName(), "base");

    // A scene of another shape refuses the stream before reading any layer.
    TRoScene fewer;
    fewer.AddLayer(Layer("x", {}, {}));
    stream.SetPosition(0);
    try {
        fewer.LoadFromStream(stream);
        ADD_FAILURE() << "no error";
    } catch (const ErilImageData& e) {
        EXPECT_EQ(e.Message(), "Layer count in stream (3) differs from the scene's (1)");
    }
    EXPECT_EQ(fewer.GetLayer(0).Mask()->ImageName(), "x");
    // Just the 4 bytes of the count have been consumed, and the layer's mask keeps its name.
    EXPECT_EQ(stream.Position(), 4);

    // A stream that ends inside the count: what arrived is no count, and the first layer's
    // texts fail.
    for (const std::string& bytes : {std::string("\x01\0", 2), std::string("\x05\0\0", 3)}) {
        auto cut = StreamOf(bytes);
        EXPECT_THROW(fewer.LoadFromStream(*cut), EReadError);
    }
    // With no layers there is nothing to read after the count, so an empty or cut stream passes
    // without an error.
    TRoScene none;
    for (const std::string& bytes : {std::string(), std::string("\x02")}) {
        auto cut = StreamOf(bytes);
        EXPECT_NO_THROW(none.LoadFromStream(*cut));
    }
}

TEST(RoScene, DestructionFreesItsOwnAndLeavesItsLinks) {
    // Declared before the scene because each logged item keeps a reference to this list and writes
    // to it when destroyed.
    std::vector<std::string> freed;
    HandLibrary hand;
    hand.Put("default", "bmp", Solid(2, 2, kGrey));
    TPicture target;
    target.Bitmap().Assign(Solid(2, 2, kRed).get());
    {
        TRoScene scene;
        scene.SetLibrary(&hand.lib);
        scene.SetTarget(&target);
        for (const char* name : {"layer0", "layer1"}) {
            auto layer = std::make_unique<TMaskedImageList>();
            layer->SetMask(std::make_unique<LoggedItem>(freed, std::string(name) + " mask"));
            layer->AddTexture(std::make_unique<LoggedItem>(freed, std::string(name) + " texture"));
            scene.AddLayer(std::move(layer));
        }
        auto first = scene.SetBaseImage(std::make_unique<LoggedItem>(freed, "first base"));
        EXPECT_EQ(first, nullptr);
        // Named like the library's resource, so the scene really uses a picture of the library;
        // the last check shows that the library still owns it.
        auto replaced = scene.SetBaseImage(std::make_unique<LoggedItem>(freed, "default"));
        EXPECT_EQ(replaced->ImageName(), "first base");
        // Until this reset the log is empty, which shows that the scene passed ownership of the
        // old item on instead of destroying it.
        replaced.reset();
        EXPECT_EQ(freed, (std::vector<std::string>{"first base"}));
    }
    // The base image goes first, then the layers in index order, each with its mask before its
    // texture.
    EXPECT_EQ(freed, (std::vector<std::string>{"first base", "default", "layer0 mask",
                                               "layer0 texture", "layer1 mask", "layer1 texture"}));
    EXPECT_EQ(target.Bitmap().Pixel(1, 1), kRed);
    EXPECT_NE(hand.lib.FindResource("default", "bmp")->KeptObject(), nullptr);
}

// ApplyTexture copies in, composes and copies back in one pass; compare it with the three
// steps done plainly (copy, three raster operations, copy back) over random sizes, origins
// and pixel values, the work bitmap starting at random sizes too.
TEST(ApplyTexture, OnePassMatchesCopyThreeRasterOperationsAndCopyBack) {
    // A fixed seed repeats the same sequence on each run, so a failing round can be run again.
    std::mt19937 random(77);
    // Both ends are included, so a lower bound of 0 also produces empty bitmaps.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto randomBitmap = [&](int w, int h) {
        auto b = std::make_unique<TBitmap>();
        b->SetSize(w, h);
        for (std::size_t i = 0; i < b->PixelCount(); ++i) {
            // Masks get arbitrary bits too, not just black and white, so the raster operations
            // must agree bit by bit.
            b->Pixels()[i] = static_cast<std::uint32_t>(random());
        }
        return b;
    };
    HandLibrary hand;
    TPicture target;
    TRoScene scene;
    scene.SetLibrary(&hand.lib);
    scene.SetTarget(&target);
    TMaskedImageList& layer = scene.GetLayer(scene.AddLayer(Layer("mask", {}, {"texture"})));
    int workChanges = 0, pictureChanges = 0;
    scene.WorkBitmap().OnChange = [&] { ++workChanges; };
    target.OnChange = [&] { ++pictureChanges; };

    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int cw = pick(0, 24), ch = pick(0, 24);
        const int mw = pick(0, 20), mh = pick(0, 20);
        // Ranges from 3 pixels clear of the left and top edges to 3 past the right and bottom.
        // With mw = 10 and cw = 20, X runs from -13, where the mask covers columns -13 to -4, up
        // to 23.
        const TPoint origin{pick(-mw - 3, cw + 3), pick(-mh - 3, ch + 3)};
        layer.SetMaskOrigin(origin);
        auto mask = randomBitmap(mw, mh);
        auto texture = randomBitmap(pick(0, 26), pick(0, 26));
        auto shown = randomBitmap(cw, ch);
        auto work = randomBitmap(pick(0, 30), pick(0, 30));

        // The plain way.
        TBitmap expectedWork, expectedShown;
        int expectedWorkChanges = 0, expectedShownChanges = 0;
        // Starts from the same old content as the scene's work bitmap. The handler is attached
        // afterwards, so this preparation is not counted.
        expectedWork.Assign(work.get());
        expectedWork.OnChange = [&] { ++expectedWorkChanges; };
        expectedShown.Assign(shown.get());
        expectedShown.OnChange = [&] { ++expectedShownChanges; };
        expectedWork.Assign(&expectedShown);
        ComposeInThreePasses(expectedWork.Canvas(), origin, mask.get(), texture.get(), mask.get());
        expectedShown.Assign(&expectedWork);

        // The scene's way.
        hand.Put("mask", "bmp", std::move(mask));
        hand.Put("texture", "bmp", std::move(texture));
        scene.WorkBitmap().Assign(work.get());
        // Reset so that the SRCPAINT expected below must come from this round's call and not from
        // the one before.
        scene.WorkBitmap().Canvas().CopyMode = SRCCOPY;
        target.Bitmap().Assign(shown.get());
        // Clears what the assignments above have counted, leaving just the notifications of
        // ApplyTexture.
        workChanges = pictureChanges = 0;
        scene.ApplyTexture(layer, 0);

        ASSERT_EQ(Difference(target.Bitmap(), expectedShown), "")
            << cw << "x" << ch << " mask " << mw << "x" << mh << " at " << origin.X << ","
            << origin.Y;
        ASSERT_EQ(Difference(scene.WorkBitmap(), expectedWork), "");
        EXPECT_EQ(scene.WorkBitmap().Canvas().CopyMode, SRCPAINT);
        // The single pass must also report as many changes as the separate steps do, so listeners
        // see no difference.
        EXPECT_EQ(workChanges, expectedWorkChanges);
        EXPECT_EQ(pictureChanges, expectedShownChanges);
    }
}
