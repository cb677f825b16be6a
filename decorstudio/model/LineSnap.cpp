/*
 * Finds the photograph's straight line segments once, in the constructor, and answers snapping
 * questions from them. Crossing and Polygon convert points to OpenCV's and back around the studio
 * calls; neither changes the segments, so calls may come in any order.
 */
#include "decorstudio/model/LineSnap.h"

#include "studio/Photograph.h"
#include "studio/StraightLines.h"

struct LineSnap::Lines {
    std::vector<studio::LineSegment> segments;
};

LineSnap::LineSnap(const TBitmap& photo)
    : lines_(std::make_unique<Lines>(Lines{studio::DetectLines(studio::BgrOf(photo))})) {}

LineSnap::~LineSnap() = default;

std::optional<decorscene::PointD> LineSnap::Crossing(decorscene::PointD p, double radius) const {
    const auto crossing = studio::NearestCrossing(lines_->segments, {p.x, p.y}, radius);
    // When no crossing lies within radius, the empty result passes through as nullopt.
    return crossing ? std::optional(decorscene::PointD{crossing->x, crossing->y}) : std::nullopt;
}

std::vector<decorscene::PointD> LineSnap::Polygon(const std::vector<decorscene::PointD>& vertices,
                                                  double tolerance) const {
    std::vector<cv::Point2d> points;
    for (const decorscene::PointD& v : vertices) {
        points.emplace_back(v.x, v.y);
    }
    std::vector<decorscene::PointD> snapped;
    for (const cv::Point2d& p : studio::SnapPolygon(points, lines_->segments, tolerance)) {
        snapped.push_back({p.x, p.y});
    }
    return snapped;
}
