#pragma once

#include <opencv2/core.hpp>
#include <optional>
#include <span>
#include <vector>

namespace studio {

// A straight edge found in the photograph, by its two ends in continuous pixel coordinates.
struct LineSegment {
    cv::Point2d a;
    cv::Point2d b;
};

// The photograph's straight edges (rooms are mostly straight): Canny's edges of a copy of at
// most a megapixel, then the probabilistic Hough transform; segments of at least 4 % of the
// picture's diagonal, gaps of up to 0.5 % bridged. Positions in the photograph's pixels.
std::vector<LineSegment> DetectLines(const cv::Mat& bgr);

// The crossing of two detected lines (each extended by the radius past its ends, at an angle
// of at least 10 degrees) nearest to p within radius pixels; nullopt when there is none. For
// snapping a dragged corner.
std::optional<cv::Point2d> NearestCrossing(std::span<const LineSegment> lines, cv::Point2d p,
                                           double radius);

// A polygon's vertices with its edges snapped to the detected lines: an edge whose two ends
// both lie within tolerance pixels of one line's extension (and within 10 degrees of its
// direction) moves onto it; a vertex between two snapped edges goes to their lines' crossing
// (when that lies within twice the tolerance), one beside a single snapped edge onto that
// line. Other vertices stay.
std::vector<cv::Point2d> SnapPolygon(std::span<const cv::Point2d> vertices,
                                     std::span<const LineSegment> lines, double tolerance);

}  // namespace studio
