/*
 * Draws a room whose floor is known to the pixel, so that tests can measure results against a true
 * mask. DrawRoom paints from back to front: the wall, a flat floor texture warped into
 * perspective, then an optional box that is cut out of the truth mask as well. Light and noise
 * come last and change the photograph alone, so the truth stays valid under them. Sizes and places
 * are fractions of the picture, which lets one layout serve at different resolutions.
 */
#include "studio/tests/SyntheticRoom.h"

#include <opencv2/imgproc.hpp>

namespace studio::testing {
namespace {

// The floor's texture in its own plane, 2048 x 2048 texels (a texel a centimetre).
cv::Mat FloorTexture(Floor floor, cv::RNG& rng) {
    cv::Mat texture(2048, 2048, CV_8UC3, cv::Scalar(70, 120, 170));  // warm oak, BGR
    if (floor == Floor::kPlanks) {
        // Each plank is 20 texels wide with a random shade: a shade of 20 gives (80, 140, 190).
        // The dark joint is drawn on the plank's own left edge, so the next fill does not cover
        // it. The last plank starts at 2040 and is clipped to 8 texels.
        for (int x = 0; x < texture.cols; x += 20) {
            const double shade = rng.uniform(-30.0, 30.0);
            cv::rectangle(texture, cv::Rect(x, 0, 20, texture.rows),
                          cv::Scalar(70 + shade * 0.5, 120 + shade, 170 + shade), cv::FILLED);
            cv::line(texture, cv::Point(x, 0), cv::Point(x, texture.rows), cv::Scalar(40, 70, 100),
                     1);
        }
        // Signed 16-bit values, since half of the grain is negative and 8 bits would clip it to
        // zero.
        cv::Mat grain(texture.size(), CV_16SC3);
        cv::randn(grain, 0, 12);
        // The kernel is 1 wide and 31 high, so it smears the noise along the planks into streaks.
        // It also shrinks the spread from 12 to a little over 2.
        cv::GaussianBlur(grain, grain, cv::Size(1, 31), 0, 8);
        cv::Mat textured;
        texture.convertTo(textured, CV_16SC3);
        textured += grain;
        textured.convertTo(texture, CV_8UC3);
    } else if (floor == Floor::kTiles) {
        texture.setTo(cv::Scalar(170, 175, 180));  // pale stone
        for (int k = 0; k < texture.cols; k += 60) {
            cv::line(texture, cv::Point(k, 0), cv::Point(k, texture.rows), cv::Scalar(90, 90, 95),
                     3);
            cv::line(texture, cv::Point(0, k), cv::Point(texture.cols, k), cv::Scalar(90, 90, 95),
                     3);
        }
    }
    return texture;
}

// Converts to the sixteenths of a pixel that fillPoly expects with a shift of 4; the factor and
// the shift in the calls must change together. Half a pixel is taken off because these positions
// count from a pixel's corner and OpenCV's from its centre: 216 becomes 215.5 * 16 = 3448.
std::vector<cv::Point> Fixed(const std::vector<cv::Point2d>& points) {
    std::vector<cv::Point> out;
    for (const cv::Point2d p : points) {
        out.emplace_back(static_cast<int>(std::lround((p.x - 0.5) * 16)),
                         static_cast<int>(std::lround((p.y - 0.5) * 16)));
    }
    return out;
}

}  // namespace

Room DrawRoom(const RoomSpec& spec) {
    cv::RNG rng(spec.seed);
    const double w = spec.size.width;
    const double h = spec.size.height;
    Room room;
    // The wall: pale green-grey, lighter towards the top.
    room.photo = cv::Mat(spec.size, CV_8UC3);
    for (int y = 0; y < spec.size.height; ++y) {
        const double t = y / h;
        room.photo.row(y).setTo(cv::Scalar(150 - 30 * t, 175 - 30 * t, 160 - 30 * t));
    }
    // The floor: the picture of a plane rectangle whose near edge lies below the picture.
    const double horizonY = 0.5 * h;
    // Far left, far right, near right, near left, the same order as the texture's corners in from.
    // PreviewTest and StudioCommandsTest repeat these fractions as the floor's corners, so they
    // must change together.
    const std::vector<cv::Point2d> floor = {{0.18 * w, horizonY},
                                            {0.86 * w, horizonY + 0.03 * h},
                                            {1.35 * w, 1.2 * h},
                                            {-0.4 * w, 1.2 * h}};
    const cv::Mat texture = FloorTexture(spec.floor, rng);
    const cv::Point2f from[4] = {
        {0, 0},
        {static_cast<float>(texture.cols), 0},
        {static_cast<float>(texture.cols), static_cast<float>(texture.rows)},
        {0, static_cast<float>(texture.rows)}};
    cv::Point2f to[4];
    for (int i = 0; i < 4; ++i) {
        to[i] =
            cv::Point2f(static_cast<float>(floor[i].x - 0.5), static_cast<float>(floor[i].y - 0.5));
    }
    cv::Mat laid;
    cv::warpPerspective(texture, laid, cv::getPerspectiveTransform(from, to), spec.size,
                        cv::INTER_AREA);
    room.truth = cv::Mat::zeros(spec.size, CV_8U);
    cv::fillPoly(room.truth, std::vector<std::vector<cv::Point>>{Fixed(floor)}, cv::Scalar(255),
                 cv::LINE_8, 4);
    // Outside the floor the warped picture is black, so the mask keeps the wall from being
    // overwritten. The truth must still be the whole floor here; the box is cut out later.
    laid.copyTo(room.photo, room.truth);
    // Clear of the box, whose lid reaches no further right than 0.47 of the width.
    room.floorCentre = {0.5 * w, 0.8 * h};

    if (spec.object) {
        // A blue box standing on the floor, left of its middle: front face and top.
        const double x0 = 0.25 * w;
        const double x1 = 0.42 * w;
        const double base = 0.78 * h;
        const double top = 0.55 * h;
        const std::vector<cv::Point2d> front = {{x0, top}, {x1, top}, {x1, base}, {x0, base}};
        const std::vector<cv::Point2d> lid = {
            {x0, top}, {x0 + 0.05 * w, top - 0.04 * h}, {x1 + 0.05 * w, top - 0.04 * h}, {x1, top}};
        cv::fillPoly(room.photo, std::vector<std::vector<cv::Point>>{Fixed(front)},
                     cv::Scalar(150, 80, 40), cv::LINE_AA, 4);
        cv::fillPoly(room.photo, std::vector<std::vector<cv::Point>>{Fixed(lid)},
                     cv::Scalar(190, 120, 80), cv::LINE_AA, 4);
        // Drawn without anti-aliasing, unlike the box in the photograph, so the truth holds only 0
        // and 255.
        cv::fillPoly(room.truth, std::vector<std::vector<cv::Point>>{Fixed(front), Fixed(lid)},
                     cv::Scalar(0), cv::LINE_8, 4);
        // The outline in order round the box: bottom left, up over the lid, down to bottom right.
        // The mask test picks the front face out of it by index.
        room.object = {front[3], front[0], lid[1], lid[2], front[1], front[2]};
    }
    if (spec.shadow) {
        // Light falls off smoothly to 60 % around a point on the floor's far edge.
        const cv::Point2d centre(0.62 * w, horizonY + 0.02 * h);
        const double radius = 0.18 * w;
        for (int y = 0; y < spec.size.height; ++y) {
            cv::Vec3b* row = room.photo.ptr<cv::Vec3b>(y);
            for (int x = 0; x < spec.size.width; ++x) {
                const double d = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) / radius;
                // A raised cosine: 0.6 at the centre, 0.8 at half the radius and 1 at the rim, so
                // the shadow ends without a visible step.
                const double light = d >= 1 ? 1 : 1 - 0.4 * (0.5 + 0.5 * std::cos(d * CV_PI));
                row[x] = row[x] * light;
            }
        }
    }
    if (spec.falloff > 0) {
        for (int y = 0; y < spec.size.height; ++y) {
            cv::Vec3b* row = room.photo.ptr<cv::Vec3b>(y);
            for (int x = 0; x < spec.size.width; ++x) {
                // Darkens evenly from left to right, on top of the shadow: a falloff of 0.3 leaves
                // about 0.7 of the light at the right edge.
                row[x] = row[x] * (1 - spec.falloff * (x + 0.5) / w);
            }
        }
    }
    // Added after the light so that shadows do not dim it. The sum is made in signed 16 bits, and
    // the conversion back clamps it to 0 to 255.
    cv::Mat noise(spec.size, CV_16SC3);
    cv::randn(noise, 0, 3);
    cv::Mat noisy;
    room.photo.convertTo(noisy, CV_16SC3);
    noisy += noise;
    noisy.convertTo(room.photo, CV_8UC3);
    // The box a user draws: the visible floor and a little around it.
    room.box = cv::Rect2d(cv::Point2d(0, horizonY - 0.03 * h), cv::Point2d(w, h));
    return room;
}

// Expects masks of equal size that use the same set value, as & works bit by bit. Two masks of 100
// pixels that share 50 give 50 / 150, a third. Two empty masks count as equal, which avoids
// dividing by zero.
double IntersectionOverUnion(const cv::Mat& a, const cv::Mat& b) {
    const double both = cv::countNonZero(a & b);
    const double either = cv::countNonZero(a | b);
    return either == 0 ? 1 : both / either;
}

}  // namespace studio::testing
