// The preview lays a finish as decorscene's build does: at full size it is the built
// texture inside the mask and the photograph outside it; shrunk, it keeps the finish's
// colour and the mask's place.

#include <gtest/gtest.h>

#include <memory>

#include "decorstudio/model/FinishPreview.h"
#include "decorstudio/model/StudioDocument.h"
#include "decorstudio/model/tests/StudioTestScene.h"
#include "imglib/ImageDataItem.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"

namespace {

class FinishPreviewTest : public StudioTestScene {
  protected:
    // Makes a document with one surface, at index 0, that carries only the given finish, so tests
    // can read surfaces[0] and finishes[0] directly.
    std::unique_ptr<StudioDocument> Scene(const decorscene::FinishSpec& finish) {
        auto doc = StudioDocument::FromPhotograph(Room());
        doc->AddSurface("Floor");
        doc->SetMask(0, FloorMask());
        doc->SetCorners(0, FloorCorners());
        doc->SetRectangleSize(0, 2000, 1000);
        doc->AddFinishes(0, {finish});
        doc->SetQuality(92, true);
        return doc;
    }
};

TEST_F(FinishPreviewTest, AtFullSizeThePreviewIsTheBuiltTexture) {
    decorscene::FinishSpec tile;
    tile.swatch = SwatchPicture("tile.bmp");
    tile.widthMm = 250;
    tile.heightMm = 250;
    tile.groutMm = 4;
    tile.seed = 3;
    auto doc = Scene(tile);
    doc->Save();
    doc->BuildLibrary(Path("room.zrl"), {});

    // The bound of 4000 is larger than the photograph, so nothing is shrunk. The scale is asserted
    // because the loop below compares pixel by pixel at the same coordinates.
    FinishPreview preview(doc->Photo(), 4000);
    ASSERT_EQ(preview.Scale(), 1.0);
    TBitmap picture;
    picture.Assign(&preview.Photo());
    const StudioSurface& floor = doc->Scene().surfaces[0];
    preview.Lay(floor.spec, floor.mask, floor.spec.finishes[0], picture);

    TzrResourceCollection library;
    library.Open(Path("room.zrl"), true);
    const auto* texture =
        dynamic_cast<const TBitmap*>(library.FindResource("surface1-texture1", "bmp")->ResObject());
    ASSERT_NE(texture, nullptr);
    // The floor fills the picture from this row down, and the built texture starts there: picture
    // row top is texture row 0.
    const int top = kHeight / 2;
    int differ = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const TColor expected =
                y >= top ? texture->Pixel(x, y - top) : doc->Photo().Pixel(x, y);
            // Counted rather than expected one by one, so a mismatch gives a single number instead
            // of thousands of failures.
            differ += picture.Pixel(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(FinishPreviewTest, ShrunkThePreviewKeepsTheFinishInsideTheMaskOnly) {
    decorscene::FinishSpec paint;
    paint.colour = 0x20A040;
    auto doc = Scene(paint);
    doc->SetLight(0, std::nullopt, 0);  // flat: the paint's own colour
    // A bound of 40 makes the preview a quarter of the photograph's size, 40 x 30.
    FinishPreview preview(doc->Photo(), 40);
    EXPECT_EQ(preview.Photo().Width(), 40);
    EXPECT_EQ(preview.Photo().Height(), 30);
    TBitmap picture;
    picture.Assign(&preview.Photo());
    const StudioSurface& floor = doc->Scene().surfaces[0];
    preview.Lay(floor.spec, floor.mask, floor.spec.finishes[0], picture);
    // Preview pixel (5, 25) stands for about (20, 100) in the photograph, below the floor's first
    // row; (5, 5) stands for (20, 20), on the wall.
    EXPECT_EQ(picture.Pixel(5, 25), 0x20A040u);
    EXPECT_EQ(picture.Pixel(5, 5), doc->Photo().Pixel(20, 20)) << "the wall keeps its colour";
}

TEST_F(FinishPreviewTest, AChangedMaskOrFinishIsLaidAgainAndAnUnchangedOneIsNot) {
    decorscene::FinishSpec paint;
    paint.colour = 0x20A040;
    auto doc = Scene(paint);
    doc->SetLight(0, std::nullopt, 0);
    FinishPreview preview(doc->Photo(), 1000);
    // Each call starts from a fresh copy of the preview's photograph and fetches the surface
    // again. Nothing laid earlier remains in the picture, and a mask edited in between is picked
    // up; the one thing carried from call to call is the preview itself.
    const auto lay = [&](const decorscene::FinishSpec& finish) {
        TBitmap picture;
        picture.Assign(&preview.Photo());
        const StudioSurface& floor = doc->Scene().surfaces[0];
        preview.Lay(floor.spec, floor.mask, finish, picture);
        return picture.Pixel(5, kHeight - 5);
    };
    EXPECT_EQ(lay(paint), 0x20A040u);
    decorscene::FinishSpec other = paint;
    other.colour = 0x101010;
    EXPECT_EQ(lay(other), 0x101010u);
    // Going back to the first finish must not show the colour of the one laid in between.
    EXPECT_EQ(lay(paint), 0x20A040u);
    // The same finish on an edited mask: the erased corner shows the photograph again.
    SurfaceMask edited = *doc->Scene().surfaces[0].mask;
    // A stroke whose two ends coincide clears a disc of radius 3. The pixel that lay reads, (5,
    // kHeight - 5), is inside it.
    edited.Stroke({5, kHeight - 5.0}, {5, kHeight - 5.0}, 3, false);
    doc->SetMask(0, edited);
    EXPECT_EQ(lay(paint), doc->Photo().Pixel(5, kHeight - 5));
}

}  // namespace
