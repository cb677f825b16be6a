// A rectangle's shape from its corners: rectangles of known size projected through known
// cameras must come back within 2 % of their ratio.

#include "studio/RectangleEstimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "studio/StudioErrors.h"

namespace studio {
namespace {

struct Camera {
    double focal;     // pixels
    double pitch;     // degrees down from level
    double roll;      // degrees, 0 for a level camera
    double yaw;       // degrees the rectangle is turned about the vertical
    double height;    // mm above the floor
    double distance;  // mm from the camera to the rectangle's middle, along the floor
};

const cv::Size kPicture{4000, 3000};

// The picture positions of a W x H mm rectangle on the floor seen by the camera.
Corners Project(const Camera& c, double w, double h) {
    const double d2r = CV_PI / 180;
    const double yaw = c.yaw * d2r;
    Corners out;
    const cv::Point2d plane[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        // Floor coordinates (x right, z ahead) of the corner, turned about the middle.
        const double px = plane[i].x - w / 2;
        const double pz = plane[i].y - h / 2;
        const double x = px * std::cos(yaw) - pz * std::sin(yaw);
        const double z = c.distance + px * std::sin(yaw) + pz * std::cos(yaw);
        // Camera coordinates: y down; pitch about x, then roll about the optical axis.
        const double y = c.height;
        const double p = c.pitch * d2r;
        const double yc = y * std::cos(p) - z * std::sin(p);
        const double zc = y * std::sin(p) + z * std::cos(p);
        const double r = c.roll * d2r;
        const double xr = x * std::cos(r) - yc * std::sin(r);
        const double yr = x * std::sin(r) + yc * std::cos(r);
        out[i] = {kPicture.width / 2.0 + c.focal * xr / zc,
                  kPicture.height / 2.0 + c.focal * yr / zc};
    }
    return out;
}

struct RatioCase {
    const char* name;
    Camera camera;
    double width;
    double height;
};

class RectangleRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RectangleRatio, ComesWithinTwoPercent) {
    const RatioCase& c = GetParam();
    const Corners corners = Project(c.camera, c.width, c.height);
    for (const cv::Point2d p : corners) {
        ASSERT_TRUE(cv::Rect2d(0, 0, kPicture.width, kPicture.height).contains(p)) << p;
    }
    const RectangleEstimate e = EstimateRectangle(corners, kPicture);
    ASSERT_EQ(e.verdict, RectangleVerdict::kRatio) << e.reason;
    const double truth = c.width / c.height;
    EXPECT_NEAR(e.ratio / truth, 1, 0.02);
    EXPECT_NEAR(e.focalPx / c.camera.focal, 1, 0.05);
    EXPECT_LE(e.ratioLow, e.ratio);
    EXPECT_GE(e.ratioHigh, e.ratio);
    EXPECT_LE((e.ratioHigh - e.ratioLow) / e.ratio, 2 * kMaxRatioSpread);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, RectangleRatio,
    ::testing::Values(RatioCase{"WideLevel", {1800, 33, 0, 30, 1500, 2500}, 2000, 1200},
                      RatioCase{"WideTilted", {1800, 38, 8, -25, 1500, 2000}, 1500, 1500},
                      RatioCase{"WideRug", {2200, 30, 0, 40, 1600, 2800}, 1600, 2300},
                      RatioCase{"NarrowLevel", {4500, 20, 0, 35, 1500, 4000}, 2500, 1500},
                      RatioCase{"NarrowTilted", {4500, 22, -6, 30, 1500, 3500}, 2000, 2000}),
    [](const ::testing::TestParamInfo<RatioCase>& test) { return std::string(test.param.name); });

TEST(RectangleEstimate, AWallSeenStraightOnIsToldSo) {
    // A 3 x 2 rectangle facing the camera, 600 x 400 pixels.
    const Corners corners = {{{1000, 2000}, {1600, 2000}, {1600, 1600}, {1000, 1600}}};
    const RectangleEstimate e = EstimateRectangle(corners, kPicture);
    ASSERT_EQ(e.verdict, RectangleVerdict::kStraightOn);
    EXPECT_DOUBLE_EQ(e.ratio, 1.5);
    EXPECT_DOUBLE_EQ(StraightOnMmPerPixel(corners, 1200), 2);
    // Half a pixel off at one corner is still straight on.
    Corners nudged = corners;
    nudged[2].x += 0.5;
    EXPECT_EQ(EstimateRectangle(nudged, kPicture).verdict, RectangleVerdict::kStraightOn);
}

TEST(RectangleEstimate, RefusesWhatGivesNoRatio) {
    struct Refusal {
        const char* name;
        Corners corners;
        const char* reason;
    };
    const std::vector<Refusal> refusals = {
        // A level camera facing the rectangle squarely: the width sides stay horizontal.
        {"facing", Project({1800, 33, 0, 0, 1500, 2500}, 2000, 1200), "width sides are parallel"},
        {"heights parallel",
         {{{1000, 2000}, {1700, 2100}, {1700, 1500}, {1000, 1600}}},
         "height sides are parallel"},
        // Both vanishing points to the right of the centre: no real focal length.
        {"no rectangle", {{{100, 100}, {400, 130}, {420, 300}, {100, 330}}}, "negative"},
        // A long lens far away: the picture is nearly affine, the ratio moves by 23 %.
        {"spread", Project({12000, 8, 0, 30, 1500, 11000}, 1000, 600), "when the corners move"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const RectangleEstimate e = EstimateRectangle(r.corners, kPicture);
        EXPECT_EQ(e.verdict, RectangleVerdict::kRefused);
        EXPECT_NE(e.reason.find(r.reason), std::string::npos) << e.reason;
    }
}

TEST(RectangleEstimate, CornersThatCrossAreAnError) {
    const std::vector<std::pair<Corners, std::string>> bad = {
        {{{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, "side from corner 1 to 2 crosses"},
        {{{{0, 0}, {100, 0}, {0, 100}, {100, 100}}}, "side from corner 2 to 3 crosses"},
        {{{{0, 0}, {100, 0}, {30, 30}, {0, 100}}}, "no convex quadrilateral"},
        {{{{0, 0}, {50, 0}, {100, 0}, {0, 100}}}, "no convex quadrilateral"},
        {{{{0, 0}, {NAN, 0}, {100, 100}, {0, 100}}}, "not a finite position"},
    };
    for (const auto& [corners, message] : bad) {
        try {
            EstimateRectangle(corners, kPicture);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const EStudioError& e) {
            EXPECT_NE(e.Message().find(message), std::string::npos) << e.Message();
        }
    }
}

TEST(RectangleGrid, LinesInRealUnitsLieOnTheRectangle) {
    const Corners corners = Project({1800, 33, 0, 30, 1500, 2500}, 2000, 1200);
    const std::vector<Segment> lines = GridLines(corners, 2000, 1200, 500);
    // X = 0, 500, 1000, 1500, 2000 and Y = 0, 500, 1000, 1200.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_NEAR(cv::norm(lines[0].first - corners[0]), 0, 1e-6);
    EXPECT_NEAR(cv::norm(lines[4].second - corners[2]), 0, 1e-6);
    EXPECT_NEAR(cv::norm(lines[8].first - corners[3]), 0, 1e-6);
    // The line X = 1000 runs through the picture of the rectangle's middle.
    const cv::Point2d a = lines[2].first;
    const cv::Point2d b = lines[2].second;
    const cv::Point2d middle = [&] {
        // The diagonals' crossing is the picture of the middle.
        const cv::Point2d d1 = corners[2] - corners[0];
        const cv::Point2d d2 = corners[3] - corners[1];
        const double t = ((corners[1] - corners[0]).cross(d2)) / d1.cross(d2);
        return corners[0] + d1 * t;
    }();
    EXPECT_NEAR((b - a).cross(middle - a) / cv::norm(b - a), 0, 1e-6);
    // A step too fine is widened to a two-hundredth of the longer side: 201 + 121 lines.
    EXPECT_EQ(GridLines(corners, 2000, 1200, 0.001).size(), 322u);
    EXPECT_THROW(GridLines(corners, 2000, 0, 100), EStudioError);
}

}  // namespace
}  // namespace studio
