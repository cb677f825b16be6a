// The assisted mask on rooms drawn with a known floor: from a box and at most three points
// it must find the floor to an intersection-over-union of 0.95.

#include <gtest/gtest.h>

#include <string>

#include "studio/MaskSession.h"
#include "studio/StudioErrors.h"
#include "studio/tests/SyntheticRoom.h"

namespace studio {
namespace {

using testing::DrawRoom;
using testing::Floor;
using testing::IntersectionOverUnion;
using testing::Room;
using testing::RoomSpec;

struct MaskCase {
    const char* name;
    RoomSpec room;
    bool outsideOnObject;  // an outside point on the object standing on the floor
    bool secondInside;     // a second inside point, near the far edge
};

std::vector<Stroke> Points(const Room& room, const MaskCase& c) {
    std::vector<Stroke> strokes = {{{room.floorCentre}, true, 0}};
    if (c.outsideOnObject) {
        // The middle of the object's front face.
        const cv::Point2d middle =
            (room.object[0] + room.object[1] + room.object[4] + room.object[5]) / 4;
        strokes.push_back({{middle}, false, 0});
    }
    if (c.secondInside) {
        strokes.push_back({{{0.5 * room.photo.cols, 0.6 * room.photo.rows}}, true, 0});
    }
    return strokes;
}

class AssistedMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(AssistedMask, FindsTheFloorFromABoxAndAFewPoints) {
    const MaskCase& c = GetParam();
    const Room room = DrawRoom(c.room);
    MaskSession session(room.photo);
    const std::vector<Stroke> strokes = Points(room, c);
    ASSERT_LE(strokes.size(), 3u);
    session.SetBox(room.box, strokes);
    EXPECT_GE(IntersectionOverUnion(session.Mask(), room.truth), 0.95);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, AssistedMask,
    ::testing::Values(
        MaskCase{"Flat", {{1600, 1200}, Floor::kFlat, false, false, 1}, false, false},
        MaskCase{"FlatSmall", {{640, 480}, Floor::kFlat, false, false, 2}, false, false},
        MaskCase{"Planks", {{1600, 1200}, Floor::kPlanks, false, false, 3}, false, false},
        MaskCase{"Tiles", {{1600, 1200}, Floor::kTiles, false, false, 4}, false, true},
        MaskCase{"FlatWithObject", {{1600, 1200}, Floor::kFlat, true, false, 5}, true, false},
        MaskCase{"PlanksWithObject", {{1600, 1200}, Floor::kPlanks, true, false, 6}, true, true},
        MaskCase{"FlatShadow", {{1600, 1200}, Floor::kFlat, false, true, 7}, false, true},
        MaskCase{"PlanksObjectShadow", {{2000, 1500}, Floor::kPlanks, true, true, 8}, true, true},
        MaskCase{"TilesObjectShadow", {{1600, 1200}, Floor::kTiles, true, true, 9}, true, true},
        MaskCase{
            "PlanksFalloff", {{1600, 1200}, Floor::kPlanks, true, false, 10, 0.5}, true, false}),
    [](const ::testing::TestParamInfo<MaskCase>& test) { return std::string(test.param.name); });

// A stroke after the box starts from the models of the run before and mends what the box
// alone got wrong: the object standing on the floor leaves the mask.
TEST(AssistedMaskSession, AStrokeTakesOutWhatStandsOnTheFloor) {
    const Room room = DrawRoom({{1600, 1200}, Floor::kPlanks, true, false, 11});
    MaskSession session(room.photo);
    session.SetBox(room.box, std::vector<Stroke>{{{room.floorCentre}, true, 0}});
    const double before = IntersectionOverUnion(session.Mask(), room.truth);
    const cv::Point2d middle =
        (room.object[0] + room.object[1] + room.object[4] + room.object[5]) / 4;
    session.AddStroke({{middle, middle + cv::Point2d(0, 60)}, false, 0});
    const double after = IntersectionOverUnion(session.Mask(), room.truth);
    EXPECT_GE(after, 0.95);
    EXPECT_GE(after, before);
    EXPECT_EQ(session.Mask().at<std::uint8_t>(cv::Point(middle)), 0);
    // An undo replays the box and the strokes but the last.
    ASSERT_EQ(session.Strokes().size(), 2u);
    EXPECT_EQ(session.Box(), cv::Rect(room.box));
}

// Nothing outside the box is surface but what an inside stroke marks there.
TEST(AssistedMaskSession, NothingOutsideTheBoxIsSurface) {
    const Room room = DrawRoom({{640, 480}, Floor::kFlat, false, false, 12});
    MaskSession session(room.photo);
    const cv::Rect2d box(0, 260, 640, 220);  // the floor's upper part lies outside
    session.SetBox(box, std::vector<Stroke>{{{room.floorCentre}, true, 0},
                                            {{{320, 100}}, true, 10}});  // on the wall
    cv::Mat outside(room.photo.size(), CV_8U, cv::Scalar(255));
    outside(cv::Rect(box)).setTo(0);
    const cv::Mat beyond = session.Mask() & outside;
    EXPECT_NEAR(cv::countNonZero(beyond), CV_PI * 100, 40);
    EXPECT_EQ(beyond.at<std::uint8_t>(100, 320), 255);
    EXPECT_GE(IntersectionOverUnion(session.Mask() | outside, room.truth | outside), 0.95);
}

// Bad input is refused naming it, and leaves the session as it was.
TEST(AssistedMaskSession, RefusesPointsAndBoxesOutsideThePhotograph) {
    const Room room = DrawRoom({{640, 480}, Floor::kFlat, false, false, 13});
    MaskSession session(room.photo);
    const auto refused = [&](auto call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "accepted, expected: " << message;
        } catch (const EStudioError& e) {
            EXPECT_NE(e.Message().find(message), std::string::npos) << e.Message();
        }
    };
    refused([&] { session.AddStroke({{{10, 10}}, true, 0}); }, "before the box");
    refused(
        [&] {
            session.SetBox({-1, 0, 100, 100});
        },
        "reaches outside the photograph (640 x 480)");
    refused([&] { session.SetBox({0, 0, 641, 100}); }, "reaches outside");
    refused([&] { session.SetBox({0, 0, 640, 480}); }, "covers the whole photograph");
    refused([&] { session.SetBox({10, 10, 3, 100}); }, "less than 4 pixels");
    session.SetBox({0, 200, 640, 280});
    const cv::Mat kept = session.Mask().clone();
    // x = 640 is the edge, not a pixel: the last pixel is 639.
    refused(
        [&] {
            session.AddStroke({{{640, 300}}, false, 0});
        },
        "the point (640, 300) lies outside");
    refused([&] { session.AddStroke({{{300, 300}, {300, -0.5}}, false, 0}); }, "(300, -0.5)");
    refused([&] { session.AddStroke({{}, false, 0}); }, "without points");
    EXPECT_EQ(cv::countNonZero(kept != session.Mask()), 0);
    session.AddStroke({{{639.9, 479.9}}, false, 0});
}

}  // namespace
}  // namespace studio
