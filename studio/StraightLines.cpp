/*
 * Finds the straight edges of a photograph and pulls points and polygons onto them. DetectLines
 * works on a reduced grey copy but returns segments in the photograph's own pixels, which
 * NearestCrossing and SnapPolygon then take as input. Both treat a segment as part of an endless
 * line and use distance limits to reject crossings too far away. The segments are only read, so
 * one detection can serve many snaps.
 */
#include "studio/StraightLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

namespace studio {
namespace {

constexpr double kMaxDetectPixels = 1'000'000;
// Used both ways: lines must differ by at least this angle to give a crossing, and a polygon edge
// may differ by at most this from the line it snaps to.
const double kMinCrossingAngle = 10 * std::numbers::pi / 180;

double Cross(cv::Point2d a, cv::Point2d b) {
    return a.x * b.y - a.y * b.x;
}

double Norm(cv::Point2d v) {
    return std::hypot(v.x, v.y);
}

// The distance from p to the line through the segment.
double LineDistance(const LineSegment& s, cv::Point2d p) {
    const cv::Point2d d = s.b - s.a;
    return std::abs(Cross(d, p - s.a)) / Norm(d);
}

// How far p lies beyond the segment's ends along its direction (0 within them).
double BeyondEnds(const LineSegment& s, cv::Point2d p) {
    const cv::Point2d d = s.b - s.a;
    const double length = Norm(d);
    // The signed distance along the segment from a. On a segment 100 long, t = 130 lies 30 beyond
    // the end and t = -20 lies 20 before the start.
    const double t = (p - s.a).dot(d) / length;
    return std::max({0.0, -t, t - length});
}

double AngleBetween(cv::Point2d u, cv::Point2d v) {
    const double a = std::abs(std::atan2(Cross(u, v), u.dot(v)));
    return std::min(a, std::numbers::pi - a);  // lines have no direction
}

// The crossing may lie outside both segments. Only exactly parallel lines give nullopt; nearly
// parallel ones give a far-off point, which callers must limit themselves.
std::optional<cv::Point2d> Intersection(const LineSegment& s, const LineSegment& t) {
    const cv::Point2d d = s.b - s.a;
    const cv::Point2d e = t.b - t.a;
    const double den = Cross(d, e);
    if (den == 0) {
        return std::nullopt;
    }
    return s.a + d * (Cross(t.a - s.a, e) / den);
}

cv::Point2d Project(const LineSegment& s, cv::Point2d p) {
    const cv::Point2d d = s.b - s.a;
    return s.a + d * ((p - s.a).dot(d) / d.dot(d));
}

}  // namespace

std::vector<LineSegment> DetectLines(const cv::Mat& bgr) {
    // The root is there because pixels grow with the square of the scale: 4000 x 3000 gives 0.289,
    // a copy of about 1155 x 866. Small pictures are never enlarged.
    const double scale =
        std::min(1.0, std::sqrt(kMaxDetectPixels / static_cast<double>(bgr.total())));
    cv::Mat grey;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    if (scale < 1) {
        cv::resize(grey, grey, cv::Size(), scale, scale, cv::INTER_AREA);
    }
    cv::Mat edges;
    cv::Canny(grey, edges, 50, 150);
    const double diagonal = std::hypot(grey.cols, grey.rows);
    std::vector<cv::Vec4i> found;
    // Length and gap are shares of the copy's diagonal, so they mean the same share of the
    // photograph at any scale.
    cv::HoughLinesP(edges, found, 1, std::numbers::pi / 180, 50, 0.04 * diagonal, 0.005 * diagonal);
    std::vector<LineSegment> lines;
    lines.reserve(found.size());
    for (const cv::Vec4i& f : found) {
        // Pixel centres of the small copy to continuous positions of the photograph.
        lines.push_back({{(f[0] + 0.5) / scale, (f[1] + 0.5) / scale},
                         {(f[2] + 0.5) / scale, (f[3] + 0.5) / scale}});
    }
    return lines;
}

std::optional<cv::Point2d> NearestCrossing(std::span<const LineSegment> lines, cv::Point2d p,
                                           double radius) {
    std::optional<cv::Point2d> best;
    // Starting at the radius makes it the outer limit; on a tie the later pair wins.
    double bestDistance = radius;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (AngleBetween(lines[i].b - lines[i].a, lines[j].b - lines[j].a) <
                kMinCrossingAngle) {
                continue;
            }
            const std::optional<cv::Point2d> x = Intersection(lines[i], lines[j]);
            if (!x || BeyondEnds(lines[i], *x) > radius || BeyondEnds(lines[j], *x) > radius) {
                continue;
            }
            const double distance = Norm(*x - p);
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = *x;
            }
        }
    }
    return best;
}

std::vector<cv::Point2d> SnapPolygon(std::span<const cv::Point2d> vertices,
                                     std::span<const LineSegment> lines, double tolerance) {
    const std::size_t n = vertices.size();
    // The line each edge i (vertex i to i + 1) snaps to, by index.
    std::vector<std::optional<std::size_t>> snapped(n);
    for (std::size_t i = 0; i < n && n >= 2; ++i) {
        const cv::Point2d a = vertices[i];
        const cv::Point2d b = vertices[(i + 1) % n];
        double best = tolerance;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // A repeated vertex makes an edge without direction, whose angle would come out as 0
            // and pass as aligned with any line.
            if (Norm(b - a) == 0 ||
                AngleBetween(b - a, lines[k].b - lines[k].a) > kMinCrossingAngle) {
                continue;
            }
            // The worse end decides: with a tolerance of 8, ends at 3 and 9 pixels don't snap.
            const double far = std::max(LineDistance(lines[k], a), LineDistance(lines[k], b));
            if (far <= best) {
                best = far;
                snapped[i] = k;
            }
        }
    }
    std::vector<cv::Point2d> out(vertices.begin(), vertices.end());
    // Positions are computed from the original vertices, not from those already moved, so the
    // result doesn't depend on where the polygon starts.
    for (std::size_t i = 0; i < n && n >= 2; ++i) {
        const std::optional<std::size_t> before = snapped[(i + n - 1) % n];
        const std::optional<std::size_t> after = snapped[i];
        if (before && after && *before != *after) {
            const std::optional<cv::Point2d> x = Intersection(lines[*before], lines[*after]);
            // Lines at a small angle can cross far away. Such a vertex falls through and is
            // projected onto the line of the edge before it, moving by no more than the tolerance.
            if (x && Norm(*x - vertices[i]) <= 2 * tolerance) {
                out[i] = *x;
                continue;
            }
        }
        if (before || after) {
            out[i] = Project(lines[before ? *before : *after], vertices[i]);
        }
    }
    return out;
}

}  // namespace studio
