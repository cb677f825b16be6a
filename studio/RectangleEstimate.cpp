/*
 * Recovers a rectangle's width-to-height ratio and the camera's focal length from its four corners
 * in a picture, and lays a millimetre grid over such corners. EstimateRectangle checks the
 * corners, moves the origin to the picture's centre, sorts out parallel sides, then runs ShapeOf
 * on the corners as given and on their half-pixel shifts. ShapeOf and GridLines share SquareTo's
 * map: one reads vanishing points from it, the other sends points through it. Unusable input
 * throws, while a shape that can't be told comes back as a refusal with its reason.
 */
#include "studio/RectangleEstimate.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "studio/StudioErrors.h"

namespace studio {
namespace {

double Cross(cv::Point2d a, cv::Point2d b) {
    return a.x * b.y - a.y * b.x;
}

// Whether the segments ab and cd cross at a point inside both.
bool SegmentsCross(cv::Point2d a, cv::Point2d b, cv::Point2d c, cv::Point2d d) {
    // Each pair of signs tells on which sides of one segment the other's ends lie. The comparisons
    // are strict, so segments that only touch or lie on one line don't count; CheckCorners catches
    // those by its turn count.
    const double d1 = Cross(b - a, c - a);
    const double d2 = Cross(b - a, d - a);
    const double d3 = Cross(d - c, a - c);
    const double d4 = Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The homography taking (0, 0), (1, 0), (1, 1), (0, 1) to the four points, row-major with
// m[8] = 1 (Heckbert's square-to-quadrilateral map).
std::array<double, 9> SquareTo(const Corners& q) {
    const double sx = q[0].x - q[1].x + q[2].x - q[3].x;
    const double sy = q[0].y - q[1].y + q[2].y - q[3].y;
    double g = 0;
    double h = 0;
    // Both sums are zero for a parallelogram: the map is then affine and g and h stay 0, which
    // ShapeOf turns down as vanishing points at infinity.
    if (sx != 0 || sy != 0) {
        const double dx1 = q[1].x - q[2].x;
        const double dx2 = q[3].x - q[2].x;
        const double dy1 = q[1].y - q[2].y;
        const double dy2 = q[3].y - q[2].y;
        // Zero when corners 2, 3 and 4 lie on a line. CheckCorners rules that out for the given
        // corners but doesn't see the shifted ones, so ShapeOf tests g and h for being finite.
        const double den = dx1 * dy2 - dx2 * dy1;
        g = (sx * dy2 - dx2 * sy) / den;
        h = (dx1 * sy - sx * dy1) / den;
    }
    return {q[1].x - q[0].x + g * q[1].x,
            q[3].x - q[0].x + h * q[3].x,
            q[0].x,
            q[1].y - q[0].y + g * q[1].y,
            q[3].y - q[0].y + h * q[3].y,
            q[0].y,
            g,
            h,
            1};
}

// Unsigned, from 0 to pi. Sides running opposite ways give pi, not 0, so Parallel needs both sides
// of a pair in the same direction.
double Angle(cv::Point2d a, cv::Point2d b) {
    return std::abs(std::atan2(Cross(a, b), a.dot(b)));
}

// Whether the sides ab and dc may be parallel within half-pixel moves of their ends.
bool Parallel(cv::Point2d a, cv::Point2d b, cv::Point2d d, cv::Point2d c) {
    const cv::Point2d u = b - a;
    const cv::Point2d v = c - d;
    // Two sides of 400 pixels pass up to 1/400 + 1/400 = 0.005 radians, about 0.3 degrees; shorter
    // sides get more room.
    return Angle(u, v) <= 1 / std::hypot(u.x, u.y) + 1 / std::hypot(v.x, v.y);
}

// The ratio and focal length from corners centred on the principal point; nullopt when a
// vanishing point is at infinity or f^2 is not positive.
struct Shape {
    double ratio;
    double focal;
};
std::optional<Shape> ShapeOf(const Corners& q) {
    const std::array<double, 9> m = SquareTo(q);
    // The vanishing points are the images of the two directions: h1 / g and h2 / h.
    if (m[6] == 0 || m[7] == 0 || !std::isfinite(m[6]) || !std::isfinite(m[7])) {
        return std::nullopt;
    }
    const cv::Point2d v1(m[0] / m[6], m[3] / m[6]);
    const cv::Point2d v2(m[1] / m[7], m[4] / m[7]);
    // The rays (v1, f) and (v2, f) are perpendicular when v1 . v2 + f^2 = 0, which holds only with
    // the principal point as origin. With v1 = (-800, 0) and v2 = (1250, 0), f^2 is 1000000 and f
    // is 1000.
    const double f2 = -v1.dot(v2);
    // Written as a negation so that NaN is turned down too.
    if (!(f2 > 0) || !std::isfinite(f2)) {
        return std::nullopt;
    }
    const double f = std::sqrt(f2);
    const double along = std::hypot(m[0] / f, m[3] / f, m[6]);
    const double across = std::hypot(m[1] / f, m[4] / f, m[7]);
    return Shape{along / across, f};
}

double Length(cv::Point2d a, cv::Point2d b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

std::string Percent(double fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * fraction);
    return text;
}

}  // namespace

// The order matters: NaN would make the later comparisons false, and crossing sides would
// otherwise get the vaguer message about convexity.
void CheckCorners(const Corners& p) {
    for (const cv::Point2d c : p) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) {
            throw EStudioError("a corner is not a finite position");
        }
    }
    if (SegmentsCross(p[0], p[1], p[2], p[3])) {
        throw EStudioError(
            "the corners cross: the side from corner 1 to 2 crosses the side "
            "from corner 3 to 4");
    }
    if (SegmentsCross(p[1], p[2], p[3], p[0])) {
        throw EStudioError(
            "the corners cross: the side from corner 2 to 3 crosses the side "
            "from corner 4 to 1");
    }
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        // The turn from one side into the next. A convex outline turns the same way at all four
        // corners; a zero turn, from a repeated corner or three on a line, counts for neither way
        // and so fails.
        const double turn = Cross(p[(i + 1) % 4] - p[i], p[(i + 2) % 4] - p[(i + 1) % 4]);
        positive += turn > 0;
        negative += turn < 0;
    }
    if (!(positive == 4 || negative == 4)) {
        throw EStudioError(
            "the corners make no convex quadrilateral (one lies inside the others' triangle, "
            "or three lie on a line)");
    }
}

RectangleEstimate EstimateRectangle(const Corners& corners, cv::Size picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        throw EStudioError("the picture has no pixels");
    }
    CheckCorners(corners);
    const cv::Point2d centre(picture.width / 2.0, picture.height / 2.0);
    Corners q;
    for (int i = 0; i < 4; ++i) {
        q[i] = corners[i] - centre;
    }
    RectangleEstimate estimate;
    const auto refuse = [&estimate](std::string reason) {
        estimate.reason = std::move(reason) + ": give both lengths";
        return estimate;
    };
    const bool widthsParallel = Parallel(q[0], q[1], q[3], q[2]);
    const bool heightsParallel = Parallel(q[0], q[3], q[1], q[2]);
    if (widthsParallel && heightsParallel) {
        estimate.verdict = RectangleVerdict::kStraightOn;
        const double width = (Length(q[0], q[1]) + Length(q[3], q[2])) / 2;
        const double height = (Length(q[0], q[3]) + Length(q[1], q[2])) / 2;
        // A picture shape of 400 by 300 pixels gives 1.333, with a range from 399 / 301 = 1.326 to
        // 401 / 299 = 1.341.
        estimate.ratio = width / height;
        // Each side's length moves by at most a pixel with its ends.
        estimate.ratioLow = (width - 1) / (height + 1);
        estimate.ratioHigh = (width + 1) / (height - 1);
        return estimate;
    }
    // Exactly one pair is parallel here, as both were handled above. ShapeOf might still return a
    // number, but from a vanishing point so far off that pixel noise decides it.
    if (widthsParallel || heightsParallel) {
        return refuse(std::string("the ") + (widthsParallel ? "width" : "height") +
                      " sides are parallel in the picture, so their vanishing point lies at "
                      "infinity and the focal length is undetermined");
    }
    const std::optional<Shape> shape = ShapeOf(q);
    if (!shape) {
        return refuse(
            "the focal length's square comes out negative (a cropped photograph, or corners "
            "of no rectangle)");
    }
    double low = shape->ratio;
    double high = shape->ratio;
    // Bit 2i picks the direction of corner i's x and bit 2i + 1 that of its y. For bits = 5 the x
    // of the first two corners goes up by 0.5 and the other six coordinates go down by 0.5.
    for (int bits = 0; bits < 256; ++bits) {
        Corners moved = q;
        for (int i = 0; i < 4; ++i) {
            moved[i].x += bits >> (2 * i) & 1 ? 0.5 : -0.5;
            moved[i].y += bits >> (2 * i + 1) & 1 ? 0.5 : -0.5;
        }
        const std::optional<Shape> s = ShapeOf(moved);
        if (!s) {
            return refuse(
                "moving the corners by half a pixel leaves the focal length undetermined, so "
                "the ratio cannot be told");
        }
        low = std::min(low, s->ratio);
        high = std::max(high, s->ratio);
    }
    estimate.ratio = shape->ratio;
    estimate.ratioLow = low;
    estimate.ratioHigh = high;
    estimate.focalPx = shape->focal;
    // The larger of the two one-sided deviations: 1.5 with a range of 1.48 to 1.54 gives 0.04 /
    // 1.5 = 2.7 %, which is refused.
    const double spread = std::max(high - shape->ratio, shape->ratio - low) / shape->ratio;
    if (spread > kMaxRatioSpread) {
        return refuse("the ratio " + std::to_string(shape->ratio) + " moves by " + Percent(spread) +
                      " when the corners move by half a pixel (at most " +
                      Percent(kMaxRatioSpread) + " is taken)");
    }
    estimate.verdict = RectangleVerdict::kRatio;
    return estimate;
}

double StraightOnMmPerPixel(const Corners& corners, double widthMm) {
    return widthMm / ((Length(corners[0], corners[1]) + Length(corners[3], corners[2])) / 2);
}

std::vector<Segment> GridLines(const Corners& corners, double widthMm, double heightMm,
                               double stepMm) {
    CheckCorners(corners);
    if (!(widthMm > 0) || !(heightMm > 0) || !(stepMm > 0)) {
        throw EStudioError("a grid needs a width, a height and a step of more than 0 mm");
    }
    constexpr double kMostLines = 200;
    // One step serves both directions, so the cells stay square. A 10000 mm width with a 10 mm
    // step is drawn every 50 mm.
    const double step = std::max({stepMm, widthMm / kMostLines, heightMm / kMostLines});
    const std::array<double, 9> m = SquareTo(corners);
    // For a convex quadrilateral w stays above 0 over the whole unit square, so the division
    // relies on the CheckCorners call above. Straight lines stay straight under the map, so two
    // ends are enough.
    const auto at = [&m](double u, double v) {
        const double w = m[6] * u + m[7] * v + m[8];
        return cv::Point2d((m[0] * u + m[1] * v + m[2]) / w, (m[3] * u + m[4] * v + m[5]) / w);
    };
    std::vector<Segment> lines;
    const auto along = [&](double length, bool isWidth) {
        for (double mm = 0;; mm += step) {
            // Clamping puts the last line on the far side even when the step doesn't divide the
            // length: 2500 mm by 1000 gives lines at 0, 1000, 2000 and 2500.
            const double t = std::min(mm, length) / length;
            lines.push_back(isWidth ? Segment{at(t, 0), at(t, 1)} : Segment{at(0, t), at(1, t)});
            if (mm >= length) {
                break;
            }
        }
    };
    along(widthMm, true);
    along(heightMm, false);
    return lines;
}

}  // namespace studio
