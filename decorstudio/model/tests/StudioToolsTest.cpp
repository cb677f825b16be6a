// The pointer's gestures on the photograph, without a display: each finished gesture is one
// edit of the scene, a refused one none.

#include <gtest/gtest.h>

#include "decorstudio/model/DecorStudioErrors.h"
#include "decorstudio/model/StudioTools.h"
#include "decorstudio/model/tests/StudioTestScene.h"

namespace {

using Tool = StudioTools::Tool;

class StudioToolsTest : public StudioTestScene {
  protected:
    void SetUp() override { OpenRoom(Room()); }

    // The tools on a new document of the photograph, with its one surface, "Floor", chosen.
    void OpenRoom(const std::string& photograph) {
        doc = StudioDocument::FromPhotograph(photograph);
        doc->AddSurface("Floor");
        tools = std::make_unique<StudioTools>(*doc);
        tools->SetSurface(0);
    }

    void Drag(decorscene::PointD from, decorscene::PointD to) {
        tools->Press(from, 3);
        tools->Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        tools->Release(to);
    }
    void Click(decorscene::PointD p) {
        tools->Press(p, 3);
        tools->Release(p);
    }
    const SurfaceMask& Mask() const { return *doc->Scene().surfaces[0].mask; }

    std::unique_ptr<StudioDocument> doc;
    std::unique_ptr<StudioTools> tools;
};

TEST_F(StudioToolsTest, ABoxAndPointsGiveTheFloorWithoutWhatStandsOnIt) {
    // The room at 640 x 480, as a photograph is at the least.
    constexpr int s = 4;
    OpenRoom(Room(s));
    tools->SetTool(Tool::Box);
    Drag({2 * s, (kHeight / 2 - 3) * s}, {(kWidth - 2) * s, kHeight * s - 1});
    tools->SetTool(Tool::Inside);
    Click({20 * s, 100 * s});
    tools->SetTool(Tool::Outside);
    Click({70 * s, 70 * s});
    EXPECT_EQ(tools->Points().size(), 2u);
    // The floor is the lower half less the square standing on it (60..80, 60..80).
    int both = 0, either = 0;
    for (int y = 0; y < kHeight * s; ++y) {
        for (int x = 0; x < kWidth * s; ++x) {
            const bool floor = y >= kHeight * s / 2 && !(x >= 60 * s && x < 80 * s && y < 80 * s);
            both += Mask().At(x, y) && floor;
            either += Mask().At(x, y) || floor;
        }
    }
    EXPECT_GE(static_cast<double>(both) / either, 0.95);
    // Three gestures, three steps: the points are undone one by one, and a point marked on a
    // mask an undo brought back goes on from that mask's box and points.
    const std::int64_t marked = Mask().Count();
    doc->Undo();
    tools->SetTool(Tool::Outside);
    Click({70 * s, 70 * s});
    EXPECT_EQ(tools->Points().size(), 2u);
    EXPECT_NEAR(static_cast<double>(Mask().Count()), static_cast<double>(marked),
                static_cast<double>(marked) * 0.01);
    doc->Undo();
    doc->Undo();
    doc->Undo();
    EXPECT_EQ(doc->Scene().surfaces[0].mask, nullptr);
}

TEST_F(StudioToolsTest, PointsNeedABoxWhoseMaskIsStillTheSurfaces) {
    tools->SetTool(Tool::Inside);
    EXPECT_THROW(Click({20, 100}), EDecorStudio);
    tools->SetTool(Tool::Box);
    Drag({2, kHeight / 2 - 3}, {kWidth - 2, kHeight - 1});
    doc->Undo();  // the box's mask is gone: a point would refine what is no longer there
    tools->SetTool(Tool::Outside);
    EXPECT_THROW(Click({70, 70}), EDecorStudio);
    EXPECT_TRUE(doc->CanRedo()) << "the refused point left the redo alone";
    // A point outside the photograph is named, and changes nothing.
    tools->SetTool(Tool::Box);
    Drag({2, kHeight / 2 - 3}, {kWidth - 2, kHeight - 1});
    const std::size_t version = doc->Version();
    tools->SetTool(Tool::Inside);
    try {
        Click({-20, 300});
        FAIL() << "a point outside the photograph was taken";
    } catch (const EDecorStudio& e) {
        EXPECT_NE(e.Message().find("outside"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(doc->Version(), version);
    EXPECT_TRUE(tools->Points().empty());
}

TEST_F(StudioToolsTest, BrushEraserAndPolygonEditTheMaskOneGestureAStep) {
    tools->SetBrushRadius(5);
    tools->SetTool(Tool::Brush);
    tools->Press({20, 20}, 3);
    tools->Move({60, 20});
    EXPECT_EQ(doc->Scene().surfaces[0].mask, nullptr) << "a stroke in progress is no edit";
    EXPECT_NE(tools->ShownMask(), nullptr) << "but it is shown";
    tools->Release({100, 20});
    // A stadium 80 long and 10 wide: 800 + 25 pi pixels.
    EXPECT_NEAR(static_cast<double>(Mask().Count()), 800 + 25 * 3.14159, 20);
    tools->SetTool(Tool::Eraser);
    Drag({60, 10}, {60, 30});
    EXPECT_TRUE(Mask().At(30, 20));
    EXPECT_FALSE(Mask().At(60, 20));
    tools->SetTool(Tool::Polygon);
    for (const decorscene::PointD p :
         {decorscene::PointD{10, 60}, decorscene::PointD{50, 60}, decorscene::PointD{50, 100}}) {
        Click(p);
    }
    EXPECT_EQ(tools->Polygon().size(), 3u);
    tools->Finish();
    EXPECT_TRUE(Mask().At(45, 62));
    EXPECT_FALSE(Mask().At(15, 95));
    doc->Undo();
    EXPECT_FALSE(Mask().At(45, 62));
    EXPECT_FALSE(Mask().At(60, 20)) << "undo took back the polygon only";
}

TEST_F(StudioToolsTest, CornersAreClickedInOrderThenDraggedAndACrossingDragIsRefused) {
    tools->SetTool(Tool::Corners);
    const std::array<decorscene::PointD, 4> corners = FloorCorners();
    for (int i = 0; i < 3; ++i) {
        Click(corners[i]);
    }
    EXPECT_FALSE(doc->Scene().surfaces[0].spec.corners.has_value());
    EXPECT_EQ(tools->Placing().size(), 3u);
    Click(corners[3]);
    ASSERT_TRUE(doc->Scene().surfaces[0].spec.corners.has_value());

    tools->Press({corners[2].x + 2, corners[2].y}, 3);
    tools->Move({115, 72});
    EXPECT_EQ(tools->ShownCorners()->at(2).x, 115) << "the grid follows the drag live";
    tools->Release({116, 72});
    EXPECT_EQ(doc->Scene().surfaces[0].spec.corners->at(2).x, 116);

    const std::size_t version = doc->Version();
    tools->Press(corners[0], 3);
    EXPECT_THROW(tools->Release({130, 60}), EDecorStudio);  // across the far side
    EXPECT_EQ(doc->Version(), version);
    EXPECT_EQ(doc->Scene().surfaces[0].spec.corners->at(0).x, corners[0].x);
    // A press far from every corner takes none.
    tools->Press({5, 5}, 3);
    tools->Release({6, 6});
    EXPECT_EQ(doc->Version(), version);
}

TEST_F(StudioToolsTest, PolygonsAndCornersSnapToTheRoomsStraightEdges) {
    // The wall meets the floor along y = 240 of the 640 x 480 room, left of the square whose
    // side stands at x = 240.
    constexpr int s = 4;
    OpenRoom(Room(s));
    tools->SetTool(Tool::Polygon);
    for (const decorscene::PointD p : {decorscene::PointD{20, 243}, decorscene::PointD{200, 238},
                                       decorscene::PointD{200, 400}, decorscene::PointD{20, 400}}) {
        tools->Press(p, 8);
        tools->Release(p);
    }
    tools->Finish();
    EXPECT_TRUE(Mask().At(100, 240));
    EXPECT_FALSE(Mask().At(100, 238)) << "the top edge lies within a pixel of the wall's edge";
    EXPECT_TRUE(Mask().At(195, 241));

    tools->SetTool(Tool::Corners);
    for (const decorscene::PointD p :
         {decorscene::PointD{100, 460}, decorscene::PointD{500, 460}, decorscene::PointD{450, 300},
          decorscene::PointD{150, 300}}) {
        tools->Press(p, 8);
        tools->Release(p);
    }
    tools->Press({150, 300}, 8);
    tools->Move({230, 250});
    tools->Release({245, 245});
    const decorscene::PointD snapped = doc->Scene().surfaces[0].spec.corners->at(3);
    EXPECT_NEAR(snapped.x, 240, 1);
    EXPECT_NEAR(snapped.y, 240, 1);
    // Without snapping the corner stays where it is let go.
    tools->SetSnap(false);
    tools->Press(snapped, 8);
    tools->Release({246, 246});
    EXPECT_EQ(doc->Scene().surfaces[0].spec.corners->at(3).x, 246);
}

}  // namespace
