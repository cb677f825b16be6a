/*
 * Checks mask editing and line snapping on small pictures whose right answers can be counted by
 * hand. The mask tests draw on 8-bit masks where 255 marks the surface and 0 the rest, then probe
 * single pixels and count the set ones. Probes read the matrix row first, as (y, x), while points
 * and rectangles are given as x, y. The saving test goes through a real file in a temporary folder
 * and reads it back.
 */
#include "studio/MaskEditing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <opencv2/imgproc.hpp>

#include "platform/graphics/Bitmap.h"
#include "studio/StraightLines.h"
#include "studio/StudioErrors.h"
#include "testsupport/TempFolderTest.h"
#include "tools/decorscene/PictureInput.h"

namespace studio {
namespace {

TEST(MaskEditing, APolygonFillsWhatItEncloses) {
    cv::Mat mask = cv::Mat::zeros(100, 100, CV_8U);
    const std::vector<cv::Point2d> square = {{10, 20}, {60, 20}, {60, 70}, {10, 70}};
    FillPolygon(mask, square, true);
    // Pixels 10 to 59 and 20 to 69: their centres lie inside.
    EXPECT_NEAR(cv::countNonZero(mask), 50 * 50, 101);
    EXPECT_EQ(mask.at<std::uint8_t>(20, 10), 255);
    EXPECT_EQ(mask.at<std::uint8_t>(69, 59), 255);
    EXPECT_EQ(mask.at<std::uint8_t>(19, 30), 0);
    EXPECT_EQ(mask.at<std::uint8_t>(30, 61), 0);
    FillPolygon(mask, square, false);
    EXPECT_EQ(cv::countNonZero(mask), 0);
    EXPECT_THROW(FillPolygon(mask, std::vector<cv::Point2d>{{1, 1}, {5, 5}}, true), EStudioError);
}

TEST(MaskEditing, BrushAndEraser) {
    cv::Mat mask = cv::Mat::zeros(100, 100, CV_8U);
    // The stroke reaches 5 pixels to each side of its line: row 53 is 3 away and painted, row 58
    // is 8 away and not. Its area is a 60 x 10 band plus two half discs, about 679 pixels.
    Brush(mask, {{{20, 50}, {80, 50}}, true, 5});
    EXPECT_EQ(mask.at<std::uint8_t>(50, 50), 255);
    EXPECT_EQ(mask.at<std::uint8_t>(53, 30), 255);
    EXPECT_EQ(mask.at<std::uint8_t>(58, 50), 0);
    const int painted = cv::countNonZero(mask);
    EXPECT_NEAR(painted, 60 * 10 + CV_PI * 25, 80);
    Brush(mask, {{{50, 50}}, false, 5});
    EXPECT_EQ(mask.at<std::uint8_t>(50, 50), 0);
    EXPECT_EQ(mask.at<std::uint8_t>(50, 30), 255);
}

TEST(MaskEditing, MasksOfOneSceneDoNotOverlapUnlessAllowed) {
    cv::Mat floor = cv::Mat::zeros(50, 50, CV_8U);
    floor.rowRange(20, 50).setTo(255);
    cv::Mat rug = cv::Mat::zeros(50, 50, CV_8U);
    rug(cv::Rect(10, 30, 20, 10)).setTo(255);
    // Copying a cv::Mat shares its pixels, so the clone keeps floor whole for the comparison and
    // for the second removal.
    cv::Mat allowed = floor.clone();
    EXPECT_EQ(RemoveOverlap(allowed, std::vector<cv::Mat>{rug}, true), 0u);
    EXPECT_EQ(cv::countNonZero(allowed != floor), 0);
    EXPECT_EQ(RemoveOverlap(floor, std::vector<cv::Mat>{rug}, false), 200u);
    EXPECT_EQ(cv::countNonZero(floor & rug), 0);
    EXPECT_EQ(cv::countNonZero(floor), 50 * 30 - 200);
    // One row short of floor: masks of unequal size are an error even where overlap is allowed.
    cv::Mat other = cv::Mat::zeros(49, 50, CV_8U);
    EXPECT_THROW(RemoveOverlap(floor, std::vector<cv::Mat>{other}, true), EStudioError);
}

// A saved mask is what decorscene reads: black on the surface, white elsewhere.
using MaskFile = TempFolderTest;

TEST_F(MaskFile, ASavedMaskFollowsDecorscenesRule) {
    cv::Mat mask = cv::Mat::zeros(30, 40, CV_8U);
    mask(cv::Rect(5, 6, 10, 12)).setTo(255);
    const std::string path = Path("floor.png");
    WriteMask(mask, path);
    TBitmap read;
    ReadPicture(path, read);
    ASSERT_EQ(read.Width(), 40);
    ASSERT_EQ(read.Height(), 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(read.Pixel(x, y), mask.at<std::uint8_t>(y, x) ? clBlack : clWhite);
        }
    }
}

// A room's corner of lines: an edge drawn near the lines lands on them, a corner dragged near
// their crossing snaps to it.
TEST(StraightLines, EdgesAndCornersSnapToDetectedLines) {
    cv::Mat photo(600, 800, CV_8UC3, cv::Scalar(200, 200, 200));
    // A dark floor below y = 400, a dark wall right of x = 500.
    photo.rowRange(400, 600).setTo(cv::Scalar(60, 80, 100));
    // The wall is painted last and covers the floor's right part, so the horizontal edge ends at x
    // = 500 while the vertical one runs the full height.
    photo.colRange(500, 800).setTo(cv::Scalar(90, 60, 50));
    const std::vector<LineSegment> lines = DetectLines(photo);
    ASSERT_FALSE(lines.empty());
    const std::optional<cv::Point2d> crossing = NearestCrossing(lines, {505, 396}, 20);
    ASSERT_TRUE(crossing.has_value());
    EXPECT_NEAR(crossing->x, 500, 1.5);
    EXPECT_NEAR(crossing->y, 400, 1.5);
    EXPECT_FALSE(NearestCrossing(lines, {300, 200}, 20).has_value());

    // With a reach of 8, the second corner lies 5 pixels from the crossing (3 across, 4 up) and
    // must move in both directions.
    const std::vector<cv::Point2d> drawn = {{100, 403}, {497, 396}, {503, 100}, {100, 100}};
    const std::vector<cv::Point2d> snapped = SnapPolygon(drawn, lines, 8);
    EXPECT_NEAR(snapped[0].y, 400, 1.5);  // on the floor's edge
    EXPECT_NEAR(snapped[1].x, 500, 1.5);  // at the corner
    EXPECT_NEAR(snapped[1].y, 400, 1.5);
    EXPECT_NEAR(snapped[2].x, 500, 1.5);  // on the wall's edge
    EXPECT_EQ(snapped[3], drawn[3]);      // no line near: unchanged
}

}  // namespace
}  // namespace studio
