/*
 * Converts between the model's points and the studio module's to work out a rectangle's
 * proportions, scale and measuring grid. The functions share no state. ShapeOf turns a refused
 * estimate into an answer, while GridOf passes a refusal on as EDecorStudio; GridOf takes its line
 * spacing from GridStep.
 */
#include "decorstudio/model/RectangleSize.h"

#include <algorithm>

#include "decorstudio/model/DecorStudioErrors.h"
#include "studio/RectangleEstimate.h"
#include "studio/StudioErrors.h"

namespace {

studio::Corners CornersOf(const std::array<decorscene::PointD, 4>& corners) {
    studio::Corners out;
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = cv::Point2d(corners[i].x, corners[i].y);
    }
    return out;
}

}  // namespace

RectangleShape ShapeOf(const std::array<decorscene::PointD, 4>& corners, int photoWidth,
                       int photoHeight) {
    RectangleShape shape;
    try {
        const studio::RectangleEstimate e =
            studio::EstimateRectangle(CornersOf(corners), cv::Size(photoWidth, photoHeight));
        // A verdict other than the two named here falls to AskBoth.
        shape.kind = e.verdict == studio::RectangleVerdict::kRatio ? RectangleShape::Kind::Ratio
                     : e.verdict == studio::RectangleVerdict::kStraightOn
                         ? RectangleShape::Kind::StraightOn
                         : RectangleShape::Kind::AskBoth;
        shape.ratio = e.ratio;
        shape.low = e.ratioLow;
        shape.high = e.ratioHigh;
        shape.focalPx = e.focalPx;
        shape.reason = e.reason;
    } catch (const studio::EStudioError& e) {
        // The fields were not yet assigned when the estimate threw, so ratio, low, high and
        // focalPx are still 0.
        shape.kind = RectangleShape::Kind::AskBoth;
        shape.reason = e.Message();
    }
    return shape;
}

double StraightOnScale(const std::array<decorscene::PointD, 4>& corners, double widthMm) {
    return studio::StraightOnMmPerPixel(CornersOf(corners), widthMm);
}

double GridStep(double widthMm, double heightMm) {
    // Written as a negated test so that NaN ends here too.
    if (!(widthMm > 0 && heightMm > 0)) {
        return 0;
    }
    const double longer = std::max(widthMm, heightMm);
    double step = 1;
    for (const double s : {10.0, 50.0, 100.0, 250.0, 500.0, 1000.0, 2000.0, 5000.0}) {
        // The lengths rise, so the last that fits at least four times wins: 3000 mm holds 500 six
        // times but 1000 only three, giving 500. Under 40 mm none fits and the step stays 1.
        if (longer / s >= 4) {
            step = s;
        }
    }
    return step;
}

std::vector<std::array<decorscene::PointD, 2>> GridOf(
    const std::array<decorscene::PointD, 4>& corners, double widthMm, double heightMm) {
    // Without a size yet the grid cuts the rectangle in tenths: a unit square, step 0.1.
    const bool sized = widthMm > 0 && heightMm > 0;
    const double w = sized ? widthMm : 1;
    const double h = sized ? heightMm : 1;
    const double step = sized ? GridStep(widthMm, heightMm) : 0.1;
    std::vector<std::array<decorscene::PointD, 2>> lines;
    try {
        for (const studio::Segment& s : studio::GridLines(CornersOf(corners), w, h, step)) {
            lines.push_back({decorscene::PointD{s.first.x, s.first.y},
                             decorscene::PointD{s.second.x, s.second.y}});
        }
    } catch (const studio::EStudioError& e) {
        throw EDecorStudio(e.Message());
    }
    return lines;
}
