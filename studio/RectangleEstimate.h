#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <string>
#include <utility>
#include <vector>

namespace studio {

// The picture positions of a rectangle's corners (0, 0), (W, 0), (W, H), (0, H) in its own
// plane, in that order, as decorscene's manifest gives them: continuous pixel coordinates
// of the upright photograph. The sides corner 1 to 2 and corner 4 to 3 are the width W; the
// sides 1 to 4 and 2 to 3 the height H.
using Corners = std::array<cv::Point2d, 4>;

// What four corners say about the rectangle's shape.
enum class RectangleVerdict {
    kRatio,       // both vanishing points finite: the ratio, its spread and the focal length
    kStraightOn,  // both pairs of sides parallel: the plane faces the camera, the ratio is the
                  // picture's own and one length gives a scale in mm a pixel
    kRefused,     // no ratio can be given (reason): ask for both lengths
};

struct RectangleEstimate {
    RectangleVerdict verdict = RectangleVerdict::kRefused;
    std::string reason;   // kRefused: why, in words for the user
    double ratio = 0;     // W / H (kRatio and kStraightOn; 0 when refused)
    double ratioLow = 0;  // the range of W / H over the corners' half-pixel moves
    double ratioHigh = 0;
    double focalPx = 0;  // kRatio: the focal length in pixels
};

// The largest relative spread of a ratio that is given: more than 2 % either side of the
// estimate and the user is asked for both lengths.
constexpr double kMaxRatioSpread = 0.02;

// The rectangle's width-to-height ratio from its four corners in a picture of the size, by
// a pinhole camera with square pixels and its principal point c at the picture's centre:
//
//   v1 = (p1 p2) x (p4 p3),  v2 = (p1 p4) x (p2 p3)           the vanishing points
//   f^2 = -(v1 - c) . (v2 - c)                                 their directions orthogonal
//   W / H = |K^-1 h1| / |K^-1 h2|,  K = [f 0 cx; 0 f cy; 0 0 1]  metric rectification
//
// where h1, h2 are the first two columns of the homography taking the unit square to the
// corners. The spread: the ratio at each of the 2^8 extremes of every corner coordinate
// moved by half a pixel (to first order a function's extremes over a box lie at its
// vertices); ratioLow and ratioHigh are the smallest and largest.
//
// Two opposite sides count as parallel in the picture when the angle between them is within
// what half-pixel moves of their ends can make (1 / length radians each). Refused, with the
// reason: one pair parallel and the other not (that vanishing point at infinity: the focal
// length is undetermined); f^2 zero or negative (a cropped photograph, or a shape that is no
// rectangle); a half-pixel move of the corners making either so; the spread past
// kMaxRatioSpread.
//
// EStudioError for corners that are not finite, that cross (naming the sides), or that make
// no convex quadrilateral, and for an empty picture size.
RectangleEstimate EstimateRectangle(const Corners& corners, cv::Size picture);

// kStraightOn: millimetres a pixel when the width W is widthMm (the mean of the two width
// sides' lengths in the picture).
double StraightOnMmPerPixel(const Corners& corners, double widthMm);

// The lines of a grid in real units through the rectangle, for drawing over the picture:
// the rectangle's sides and the lines X = k step and Y = k step mm inside it, each as its
// two ends in the picture. At most 200 lines each way (a finer step is widened to that).
// EStudioError for corners that make no convex quadrilateral, or a size or step that is not
// more than 0.
using Segment = std::pair<cv::Point2d, cv::Point2d>;
std::vector<Segment> GridLines(const Corners& corners, double widthMm, double heightMm,
                               double stepMm);

// Throws EStudioError unless the corners are finite and make a convex quadrilateral (either
// turning direction); the message names corners that cross by their sides, 1 to 4.
void CheckCorners(const Corners& corners);

}  // namespace studio
