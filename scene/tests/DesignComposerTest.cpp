/*
 * Composes designs of a four-surface library and compares the pictures, pixel by pixel, with ones
 * computed from the scene's numbers alone. The fixture writes the library to a file, opens it and
 * takes the description and the base picture from it; a composer is then built from these three. A
 * design is given as one row number a surface, negative for a surface left as pictured. One
 * composer takes several designs in turn, since what it keeps from the composition before is what
 * could go wrong.
 */
#include "scene/DesignComposer.h"

#include <gtest/gtest.h>

#include "reslib/ResourceCollection.h"
#include "scene/LibraryScene.h"
#include "scene/SceneErrors.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/ExpectError.h"
#include "testsupport/TempFolderTest.h"

namespace {

class DesignComposerTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The order matters: the description is read from the open library, and the base picture
        // is looked up by what the description says.
        library_.Open(Write("scene.zrl", scenebytes::DescribedSceneLibrary(test_)), true);
        description_ = scene::ReadLibraryScene(library_);
        scene::LoadBasePicture(library_, description_, base_);
    }

    // The sizes are asserted before the pixels, so that a picture of another size is not read out
    // of range. A failed ASSERT leaves this helper but not the test that called it.
    void ExpectFormula(const TBitmap& picture, const std::vector<int>& rows) {
        const std::vector<std::uint32_t> expected = scenebytes::FormulaPictureOf(test_, rows);
        ASSERT_EQ(picture.Width(), test_.base.width);
        ASSERT_EQ(picture.Height(), test_.base.height);
        for (int y = 0; y < test_.base.height; ++y) {
            for (int x = 0; x < test_.base.width; ++x) {
                // The expected pixels lie row by row: in a picture 10 wide, (3, 2) is entry 2 * 10
                // + 3 = 23.
                const std::uint32_t want =
                    expected[static_cast<std::size_t>(y * test_.base.width + x)];
                ASSERT_EQ(picture.Pixel(x, y), want) << "at (" << x << ", " << y << ")";
            }
        }
    }

    // {2, -1, 3, 0} chooses row 2 on surface 0, row 3 on surface 2 and row 0 on surface 3, and
    // leaves surface 1 alone. Rows are not checked against the scene here, so a test can ask for
    // one that does not exist.
    static scene::Design DesignOf(const std::vector<int>& rows) {
        scene::Design design(static_cast<int>(rows.size()));
        for (std::size_t s = 0; s < rows.size(); ++s) {
            if (rows[s] >= 0) {
                design.Choose(static_cast<int>(s), rows[s]);
            }
        }
        return design;
    }

    // The composers hold the address of library_ and are locals of the test bodies, so the
    // fixture's members outlive them.
    scenebytes::TestScene test_ = scenebytes::FourSurfaceScene();
    TzrResourceCollection library_;
    scene::SceneDescription description_;
    TBitmap base_;
};

// In an order where consecutive designs share leading layers, change early layers and go
// back, and start from stages the compositions before brought up to date only where they
// changed, so that a stage kept from an earlier design would show.
TEST_F(DesignComposerTest, EveryDesignIsTheMaskFormulasPicture) {
    scene::DesignComposer composer(description_, &library_, base_);
    // {0, 0, 0, 0} to {0, 0, 1, 0} shares two leading layers, {0, 1, 3, -1} to {2, 1, 3, 0} none.
    // {0, 0, 0, 0} comes twice, the second time after a design that has just one finish.
    const std::vector<std::vector<int>> designs = {
        {-1, -1, -1, -1}, {0, 0, 0, 0},   {0, 0, 1, 0},   {0, 1, 3, -1},  {2, 1, 3, 0},
        {2, -1, 3, 0},    {2, -1, 3, -1}, {2, -1, 1, -1}, {2, 0, 1, -1},  {2, 0, 1, 0},
        {-1, 1, -1, -1},  {0, 0, 0, 0},   {0, 0, 0, -1},  {0, -1, 0, -1}, {0, -1, 0, 0},
    };
    for (const std::vector<int>& rows : designs) {
        SCOPED_TRACE(testing::PrintToString(rows));
        ExpectFormula(composer.Compose(DesignOf(rows)), rows);
    }
}

TEST_F(DesignComposerTest, AFailedCompositionLeavesTheComposerUsable) {
    scene::DesignComposer composer(description_, &library_, base_);
    composer.Compose(DesignOf({1, 0, 2, 0}));
    // Row 9 is on the third surface and the first two choices equal those before, so the failure
    // falls on a composer that already holds a good picture for the same leading layers.
    EXPECT_ANY_THROW(composer.Compose(DesignOf({1, 0, 9, 0})));
    // First the design from before the failure, then one that differs from it in the third layer,
    // the one that failed: a stage left half done would show in either.
    ExpectFormula(composer.Compose(DesignOf({1, 0, 2, 0})), {1, 0, 2, 0});
    ExpectFormula(composer.Compose(DesignOf({1, 0, 1, 0})), {1, 0, 1, 0});
}

// The rectangle surface s's mask covers on the base picture, from the scene's numbers.
TRect MaskRectangle(const scenebytes::TestScene& scene, std::size_t s) {
    const scenebytes::TestSurface& surface = scene.surfaces[s];
    // The far edges come from the unclipped origin: a mask 20 wide at x = -5 covers 0 to 15, not 0
    // to 20.
    return {std::max(surface.originX, 0), std::max(surface.originY, 0),
            std::min(surface.originX + surface.maskShape.width, scene.base.width),
            std::min(surface.originY + surface.maskShape.height, scene.base.height)};
}

// From one design to the next the changed area is the masks' rectangles of the layers from
// the first changed choice on, counting a layer set back to as pictured, and every pixel
// that differs lies inside it.
TEST_F(DesignComposerTest, TheChangedAreaHoldsEveryDifferenceFromThePictureBefore) {
    scene::DesignComposer composer(description_, &library_, base_);
    const TRect whole{0, 0, test_.base.width, test_.base.height};
    std::vector<int> before = {0, 0, 0, 0};
    composer.Compose(DesignOf(before));
    EXPECT_EQ(composer.ChangedArea(), whole) << "the first picture is new everywhere";
    const std::vector<std::vector<int>> designs = {
        {0, 0, 0, 0},  {0, 0, 1, 0},   {0, 1, 3, -1}, {0, 1, 3, -1},
        {2, 1, 3, -1}, {2, -1, 3, -1}, {2, -1, 3, 0}, {1, -1, 3, 0},
    };
    for (const std::vector<int>& rows : designs) {
        SCOPED_TRACE(testing::PrintToString(before) + " to " + testing::PrintToString(rows));
        const TBitmap& picture = composer.Compose(DesignOf(rows));
        // Stays empty when the design repeats the one before, as the first in the list does.
        TRect expected;
        std::size_t first = 0;
        while (first < rows.size() && rows[first] == before[first]) {
            ++first;
        }
        // Layers after the first change count even when their own choice is the same, because they
        // lie over what changed. From {0, 1, 3, -1} to {2, 1, 3, -1} surfaces 0, 1 and 2 count;
        // surface 3 is as pictured in both and does not.
        for (std::size_t s = first; s < rows.size(); ++s) {
            if (rows[s] >= 0 || before[s] >= 0) {
                expected = Union(expected, MaskRectangle(test_, s));
            }
        }
        const TRect changed = composer.ChangedArea();
        EXPECT_EQ(changed, expected);
        // The picture before is computed afresh from the formula, so the check does not depend on
        // the composer's own memory of it.
        const std::vector<std::uint32_t> old = scenebytes::FormulaPictureOf(test_, before);
        for (int y = 0; y < test_.base.height; ++y) {
            for (int x = 0; x < test_.base.width; ++x) {
                // Right and Bottom are exclusive: with Right = 10 the last column inside is 9.
                const bool inside = x >= changed.Left && x < changed.Right && y >= changed.Top &&
                                    y < changed.Bottom;
                if (!inside) {
                    ASSERT_EQ(picture.Pixel(x, y),
                              old[static_cast<std::size_t>(y * test_.base.width + x)])
                        << "at (" << x << ", " << y << ")";
                }
            }
        }
        before = rows;
    }
}

TEST_F(DesignComposerTest, AfterAFailureTheWholePictureCountsAsChanged) {
    scene::DesignComposer composer(description_, &library_, base_);
    composer.Compose(DesignOf({1, 0, 2, 0}));
    EXPECT_ANY_THROW(composer.Compose(DesignOf({1, 0, 9, 0})));
    // This equals the last design that succeeded, so a composer that still trusted its state from
    // then would report an empty area here.
    composer.Compose(DesignOf({1, 0, 2, 0}));
    EXPECT_EQ(composer.ChangedArea(), (TRect{0, 0, test_.base.width, test_.base.height}));
    composer.Compose(DesignOf({1, 0, 2, 0}));
    EXPECT_TRUE(IsEmpty(composer.ChangedArea())) << "a repeated design changes nothing";
}

TEST_F(DesignComposerTest, TheBasePictureMustBeInTheLibrary) {
    // A copy with just the name changed, so that the lookup fails for the name and the message has
    // to quote it.
    scene::SceneDescription missing = description_;
    missing.base.name = "nowhere";
    TBitmap picture;
    ExpectError<ESceneError>([&] { scene::LoadBasePicture(library_, missing, picture); },
                             "the library holds no base picture \"nowhere\" (bmp)");
}

}  // namespace
