#include "scene/DesignSession.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "imglib/RoScene.h"
#include "platform/graphics/Picture.h"
#include "reslib/ResourceCollection.h"
#include "scene/DesignComposer.h"
#include "scene/LibraryScene.h"
#include "scene/SceneLayers.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/TempFolderTest.h"

namespace {

using Clicks = std::vector<std::pair<int, int>>;

// A session on the four-surface scene, whose Walls and Door masks overlap and mix bits:
// there the picture depends on the order of the clicks.
class DesignSessionTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        library_.Open(Write("scene.zrl", scenebytes::DescribedSceneLibrary(test_)), true);
        const scene::SceneDescription description = scene::ReadLibraryScene(library_);
        scene::LoadBasePicture(library_, description, base_);
        scene_.SetLibrary(&library_);
        scene_.SetTarget(&shown_);
        scene::AddSceneLayers(description, scene_);
        session_ = std::make_unique<scene::DesignSession>(scene_, base_);
    }

    // The picture on show is the one the clicks make in their order, and the design is each
    // surface's last click.
    void ExpectShows(const Clicks& clicks) {
        ExpectPicture(shown_.Bitmap(), clicks);
        scene::Design design(4);
        for (const auto& [layer, row] : clicks) {
            design.Choose(layer, row);
        }
        EXPECT_EQ(session_->Current(), design);
    }

    void ExpectPicture(const TBitmap& picture, const Clicks& clicks) {
        EXPECT_EQ(scenebytes::DifferenceFromFormula(picture, test_, clicks), "");
    }

    scenebytes::TestScene test_ = scenebytes::FourSurfaceScene();
    TzrResourceCollection library_;
    TBitmap base_;
    TPicture shown_;
    TRoScene scene_;
    std::unique_ptr<scene::DesignSession> session_;
};

// Door over Walls differs from Walls over Door where they overlap: every step, and every
// undo and redo back to it, shows the picture of the clicks in the user's order.
TEST_F(DesignSessionTest, UndoAndRedoGiveBackThePictureOfEachStep) {
    ExpectShows({});
    const Clicks clicks = {{1, 0}, {0, 2}, {2, 3}, {1, 1}, {0, 2}};
    std::vector<Clicks> steps = {{}};
    for (const auto& click : clicks) {
        session_->Choose(click.first, click.second);
        steps.push_back(steps.back());
        steps.back().push_back(click);
        ExpectShows(steps.back());
    }
    for (std::size_t i = steps.size() - 1; i-- > 0;) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(session_->Undo());
        ExpectShows(steps[i]);
    }
    EXPECT_FALSE(session_->Undo());
    for (std::size_t i = 1; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(session_->Redo());
        ExpectShows(steps[i]);
    }
    EXPECT_FALSE(session_->Redo());
}

// Undo skips the choices a later one on the same surface wiped out, and keeps those whose
// trace shows: the Door's second finish falls short of its mask, so a full one after it
// leaves the short one's edge; the Walls laid over the Door in between change neither.
TEST_F(DesignSessionTest, ReplayingManyChoicesOnASurfaceGivesTheirPicture) {
    const Clicks clicks = {{1, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {1, 0}, {0, 1},
                           {1, 1}, {1, 0}, {3, 0}, {2, 2}, {1, 1}, {0, 0}, {1, 0}};
    for (const auto& [layer, row] : clicks) {
        session_->Choose(layer, row);
    }
    for (std::size_t n = clicks.size(); n-- > 0;) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(session_->Undo());
        ExpectShows(Clicks(clicks.begin(), clicks.begin() + std::ptrdiff_t(n)));
    }
    EXPECT_FALSE(session_->CanUndo());
}

// The design after Walls 2, Door 0, Walls 2 equals the one before the last click, but the
// picture differs (Walls lies over Door again): two steps all the same.
TEST_F(DesignSessionTest, EqualDesignsWithDifferentPicturesAreTwoSteps) {
    session_->Choose(0, 2);
    session_->Choose(1, 0);
    const scene::Design before = session_->Current();
    session_->Choose(0, 2);
    EXPECT_EQ(session_->Current(), before);
    ExpectShows({{0, 2}, {1, 0}, {0, 2}});
    ASSERT_TRUE(session_->Undo());
    ExpectShows({{0, 2}, {1, 0}});
    ASSERT_TRUE(session_->Undo());
    ExpectShows({{0, 2}});
}

// A composition repeated onto its own result changes no pixel (the mask formula keeps
// what it laid), so clicking the row just chosen again is no step and keeps the redo.
TEST_F(DesignSessionTest, ChoosingTheRowJustChosenAgainIsNoStep) {
    session_->Choose(2, 1);
    session_->Choose(0, 0);
    ASSERT_TRUE(session_->Undo());
    session_->Choose(2, 1);
    EXPECT_TRUE(session_->CanRedo());
    ASSERT_TRUE(session_->Undo());
    ExpectShows({});
}

// Resetting one surface replays the other surfaces' choices in the user's order.
TEST_F(DesignSessionTest, ResetOfOneSurfaceReplaysTheOthersInTheUsersOrder) {
    session_->Choose(1, 1);
    session_->Choose(2, 0);
    session_->Choose(0, 1);
    session_->Choose(1, 0);
    session_->ResetSurface(2);
    ExpectShows({{1, 1}, {0, 1}, {1, 0}});
    session_->ResetSurface(0);
    ExpectShows({{1, 1}, {1, 0}});
    ASSERT_TRUE(session_->Undo());
    ExpectShows({{1, 1}, {0, 1}, {1, 0}});
    ASSERT_TRUE(session_->Undo());
    ExpectShows({{1, 1}, {2, 0}, {0, 1}, {1, 0}});
    ASSERT_TRUE(session_->Redo());
    ASSERT_TRUE(session_->Redo());
    ExpectShows({{1, 1}, {1, 0}});
}

// Resetting what is as pictured is no step and keeps what can be redone; a step after an
// undo drops it.
TEST_F(DesignSessionTest, ResetsOfNothingAreNoStepAndANewStepDropsTheRedo) {
    session_->ResetAll();
    session_->ResetSurface(1);
    EXPECT_FALSE(session_->CanUndo());
    session_->Choose(0, 0);
    session_->Choose(2, 1);
    ASSERT_TRUE(session_->Undo());
    session_->ResetSurface(2);
    EXPECT_TRUE(session_->CanRedo());
    session_->ResetAll();
    ExpectShows({});
    EXPECT_FALSE(session_->CanRedo());
    ASSERT_TRUE(session_->Undo());
    ExpectShows({{0, 0}});
    session_->Choose(3, 0);
    EXPECT_FALSE(session_->Redo());
    ExpectShows({{0, 0}, {3, 0}});
}

// A choice the scene refuses leaves the picture and the log as they were.
TEST_F(DesignSessionTest, ARefusedChoiceChangesNothing) {
    session_->Choose(0, 1);
    EXPECT_ANY_THROW(session_->Choose(0, 3));
    ExpectShows({{0, 1}});
    ASSERT_TRUE(session_->Undo());
    EXPECT_FALSE(session_->CanUndo());
}

// While comparing, the base picture is on show and the design's picture is kept; any change
// ends the comparison first, so nothing is composed onto the base picture.
TEST_F(DesignSessionTest, ComparingShowsTheBaseAndAnyChangeEndsIt) {
    session_->Choose(1, 1);
    ASSERT_TRUE(session_->BeginCompare());
    EXPECT_FALSE(session_->BeginCompare());
    ExpectPicture(shown_.Bitmap(), {});
    ExpectPicture(session_->DesignPicture(), {{1, 1}});
    session_->Choose(0, 0);
    EXPECT_FALSE(session_->Comparing());
    ExpectShows({{1, 1}, {0, 0}});
    ASSERT_TRUE(session_->BeginCompare());
    ASSERT_TRUE(session_->Undo());
    EXPECT_FALSE(session_->Comparing());
    ExpectShows({{1, 1}});
    ASSERT_TRUE(session_->BeginCompare());
    session_->EndCompare();
    ExpectShows({{1, 1}});
}

// Showing a design lays its finishes in layer order, as one step: after clicks that laid
// Door under Walls, the shown design has Walls under Door; one undo gives the clicks'
// picture back, and showing the design on show again is no step.
TEST_F(DesignSessionTest, ShowingADesignIsOneStepInLayerOrder) {
    session_->Choose(1, 0);
    session_->Choose(0, 2);
    scene::Design design(4);
    design.Choose(0, 2);
    design.Choose(1, 0);
    design.Choose(3, 0);
    session_->ShowDesign(design);
    ExpectShows({{0, 2}, {1, 0}, {3, 0}});
    session_->ShowDesign(design);
    ASSERT_TRUE(session_->Undo());
    ExpectShows({{1, 0}, {0, 2}});
    ASSERT_TRUE(session_->Redo());
    ExpectShows({{0, 2}, {1, 0}, {3, 0}});
    EXPECT_FALSE(session_->CanRedo());

    // Walls laid over Door again: the same design, another picture.
    session_->Choose(0, 2);
    ExpectShows({{0, 2}, {1, 0}, {3, 0}, {0, 2}});
    session_->ShowDesign(design);
    ExpectShows({{0, 2}, {1, 0}, {3, 0}});
    ASSERT_TRUE(session_->Undo());
    ExpectShows({{0, 2}, {1, 0}, {3, 0}, {0, 2}});
}

// A design with a row the scene lacks changes nothing, also while comparing.
TEST_F(DesignSessionTest, ARefusedDesignChangesNothing) {
    session_->Choose(2, 1);
    ASSERT_TRUE(session_->BeginCompare());
    scene::Design design(4);
    design.Choose(0, 0);
    design.Choose(1, 9);
    EXPECT_ANY_THROW(session_->ShowDesign(design));
    EXPECT_TRUE(session_->Comparing());
    session_->EndCompare();
    ExpectShows({{2, 1}});
    ASSERT_TRUE(session_->Undo());
    EXPECT_FALSE(session_->CanUndo());
}

}  // namespace
