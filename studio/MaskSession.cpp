/*
 * Segments a surface out of a photograph. Strokes and the box become labels on the working copy,
 * Segment runs GrabCut over those labels, and Refine turns the labels and colour models into the
 * full-size mask. SetBox builds all of this in a new session and moves it into place at the end,
 * while AddStrokes works on the live labels and models and keeps copies to go back to. The strokes
 * must be in strokes_ before Segment runs, because Refine draws them again from there.
 */
#include "studio/MaskSession.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>

#include "studio/StudioErrors.h"

namespace studio {
namespace {

// How far a band pixel's own colour may argue (in natural-log likelihood) against the
// scaled-up label, and how strongly that label argues back at the band's rims: a pixel
// halfway between two working pixels of different labels goes by its colour alone.
constexpr double kColourVote = 4;
constexpr double kLabelVote = 4;
// How far a dot's even patch reaches (a fraction of the working copy's diagonal) and how
// far its colours may stray from the dot's, in 8-bit levels a channel.
constexpr double kDotReach = 0.15;
constexpr double kDotColourRange = 12;

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string PointText(cv::Point2d p) {
    return "(" + Number(p.x) + ", " + Number(p.y) + ")";
}

// One of GrabCut's colour mixtures, read from the 1 x 65 model it keeps: five weights, five
// means, five 3 x 3 covariances.
class ColourMixture {
  public:
    explicit ColourMixture(const cv::Mat& model) {
        const double* m = model.ptr<double>();
        for (int k = 0; k < 5; ++k) {
            Part& part = parts_[k];
            const double weight = m[k];
            // The model holds weights at 0 to 4, means from 5 and covariances from 20, so part 1
            // has its mean at 8 and its covariance at 29.
            const double* mean = m + 5 + 3 * k;
            const double* c = m + 20 + 9 * k;
            const double det = c[0] * (c[4] * c[8] - c[5] * c[7]) -
                               c[1] * (c[3] * c[8] - c[5] * c[6]) +
                               c[2] * (c[3] * c[7] - c[4] * c[6]);
            // A part without weight or with a flat covariance is left out: the logarithm of 0 and
            // the division by the determinant below would otherwise spoil the sum.
            part.used = weight > 0 && det > 1e-12;
            if (!part.used) {
                continue;
            }
            std::copy(mean, mean + 3, part.mean.begin());
            // The inverse is the matrix of cofactors, transposed, over the determinant, stored row
            // by row as LogLikelihood reads it.
            part.inverse = {(c[4] * c[8] - c[5] * c[7]) / det, (c[2] * c[7] - c[1] * c[8]) / det,
                            (c[1] * c[5] - c[2] * c[4]) / det, (c[5] * c[6] - c[3] * c[8]) / det,
                            (c[0] * c[8] - c[2] * c[6]) / det, (c[2] * c[3] - c[0] * c[5]) / det,
                            (c[3] * c[7] - c[4] * c[6]) / det, (c[1] * c[6] - c[0] * c[7]) / det,
                            (c[0] * c[4] - c[1] * c[3]) / det};
            part.logScale = std::log(weight) - 0.5 * std::log(det);
        }
    }

    // The log of the colour's likelihood, but for a constant both mixtures share.
    double LogLikelihood(const cv::Vec3b& colour) const {
        double best = -1e300;
        std::array<double, 5> terms{};
        for (int k = 0; k < 5; ++k) {
            const Part& p = parts_[k];
            if (!p.used) {
                terms[k] = -1e300;
                continue;
            }
            const double d0 = colour[0] - p.mean[0];
            const double d1 = colour[1] - p.mean[1];
            const double d2 = colour[2] - p.mean[2];
            const double* i = p.inverse.data();
            const double q = d0 * (i[0] * d0 + i[1] * d1 + i[2] * d2) +
                             d1 * (i[3] * d0 + i[4] * d1 + i[5] * d2) +
                             d2 * (i[6] * d0 + i[7] * d1 + i[8] * d2);
            terms[k] = p.logScale - 0.5 * q;
            best = std::max(best, terms[k]);
        }
        // With no usable part the result is a huge but finite number, so the difference of two
        // such results is 0 and not NaN, and Refine then goes by the label alone.
        if (best <= -1e299) {
            return -1e300;
        }
        // The largest term is taken out before the exponentials, which would otherwise underflow
        // to 0 for unlikely colours. Terms of -800 and -801 give -800 + log(1 + 0.368), about
        // -799.69.
        double sum = 0;
        for (double t : terms) {
            sum += std::exp(t - best);
        }
        return best + std::log(sum);
    }

  private:
    struct Part {
        bool used = false;
        std::array<double, 3> mean{};
        std::array<double, 9> inverse{};
        double logScale = 0;
    };
    std::array<Part, 5> parts_;
};

// The floor matters for points left of or above the origin. With origin 100 and scale 0.5,
// position 99 gives -0.5 and so pixel -1, outside the image, where a plain cast would give pixel
// 0.
cv::Point ToPixel(cv::Point2d p, cv::Point2d origin, double scale) {
    return {static_cast<int>(std::floor((p.x - origin.x) * scale)),
            static_cast<int>(std::floor((p.y - origin.y) * scale))};
}

// Draws the stroke into an 8-bit image with the value, radius in that image's pixels.
void DrawStroke(cv::Mat& image, const Stroke& stroke, cv::Point2d origin, double scale,
                double radius, int value) {
    const int r = std::max(1, static_cast<int>(std::lround(radius)));
    // There must be at least one point, which CheckStrokes has ensured by now. A dot is drawn by
    // this first disc alone.
    cv::Point previous = ToPixel(stroke.points.front(), origin, scale);
    cv::circle(image, previous, r, cv::Scalar(value), cv::FILLED);
    for (std::size_t i = 1; i < stroke.points.size(); ++i) {
        const cv::Point next = ToPixel(stroke.points[i], origin, scale);
        cv::line(image, previous, next, cv::Scalar(value), 2 * r + 1);
        cv::circle(image, next, r, cv::Scalar(value), cv::FILLED);
        previous = next;
    }
}

bool HasLabel(const cv::Mat& labels, int a, int b) {
    for (int y = 0; y < labels.rows; ++y) {
        const std::uint8_t* row = labels.ptr<std::uint8_t>(y);
        for (int x = 0; x < labels.cols; ++x) {
            if (row[x] == a || row[x] == b) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

MaskSession::MaskSession(const cv::Mat& bgr) : photo_(bgr) {
    if (bgr.empty() || bgr.type() != CV_8UC3) {
        throw EStudioError("the photograph must be an 8-bit colour picture");
    }
    mask_ = cv::Mat::zeros(bgr.size(), CV_8U);
}

void MaskSession::CheckStrokes(std::span<const Stroke> strokes) const {
    for (const Stroke& stroke : strokes) {
        if (stroke.points.empty()) {
            throw EStudioError("a stroke without points");
        }
        // The negated comparison also refuses NaN, for which any comparison is false. The point
        // check below is written the same way.
        if (!(stroke.radius >= 0) || stroke.radius > std::max(photo_.cols, photo_.rows)) {
            throw EStudioError("a stroke's radius must be from 0 to the photograph's size, not " +
                               Number(stroke.radius));
        }
        for (const cv::Point2d p : stroke.points) {
            // The right and bottom limits are excluded: in a photograph 100 pixels wide, 99.9 lies
            // in the last pixel and 100 in none.
            if (!(p.x >= 0 && p.y >= 0 && p.x < photo_.cols && p.y < photo_.rows)) {
                throw EStudioError("the point " + PointText(p) + " lies outside the photograph (" +
                                   std::to_string(photo_.cols) + " x " +
                                   std::to_string(photo_.rows) + ")");
            }
        }
    }
}

// The result is in working pixels, so working_ and scale_ must be set first. A radius of 20 at
// scale 0.5 gives 10; without a radius, a working copy of 632 x 474 gives about 7.9.
double MaskSession::WorkingRadius(const Stroke& stroke) const {
    if (stroke.radius > 0) {
        return stroke.radius * scale_;
    }
    return std::max(3.0, 0.01 * std::hypot(working_.cols, working_.rows));
}

void MaskSession::PaintWorking(const Stroke& stroke) {
    const cv::Point2d origin(region_.x, region_.y);
    // These are GrabCut's fixed labels, which the cut keeps, unlike the probable ones that it may
    // change.
    const int label = stroke.inside ? cv::GC_FGD : cv::GC_BGD;
    DrawStroke(labels_, stroke, origin, scale_, WorkingRadius(stroke), label);
    // Each point of a stroke also claims the even patch it stands in: the working pixels
    // joined to it whose colour is within kDotColourRange of its own, up to kDotReach of the
    // working copy's diagonal away. A click on a box standing on the floor so gives the
    // background model the box's colour in earnest, not a few pixels of it that the
    // surface's model outweighs.
    const int reach = static_cast<int>(kDotReach * std::hypot(working_.cols, working_.rows));
    // floodFill's own mask, a pixel larger each way: 1 stops the fill, 0 lets it in.
    cv::Mat fill(working_.rows + 2, working_.cols + 2, CV_8U, cv::Scalar(1));
    // A point can lie in the photograph but outside the region, and floodFill accepts no seed
    // outside its image, so such points are dropped. The discs are opened for the whole stroke
    // before the first fill, so a fill may run on from one point's disc into another's.
    std::vector<cv::Point> seeds;
    for (const cv::Point2d p : stroke.points) {
        const cv::Point seed = ToPixel(p, origin, scale_);
        if (cv::Rect(0, 0, working_.cols, working_.rows).contains(seed)) {
            seeds.push_back(seed);
            cv::circle(fill, seed + cv::Point(1, 1), reach, cv::Scalar(0), cv::FILLED);
        }
    }
    const cv::Scalar range = cv::Scalar::all(kDotColourRange);
    for (const cv::Point seed : seeds) {
        // A seed that an earlier fill has reached now holds 2 and is not filled again.
        if (fill.at<std::uint8_t>(seed + cv::Point(1, 1)) == 0) {
            // Colours are compared with the seed's and not with the neighbour's, so a slow
            // gradient can't carry the fill away: from a level of 100 it stays within 88 to 112.
            // Only the mask is written, with the value 2, and the working picture keeps its
            // pixels.
            cv::floodFill(working_, fill, seed, cv::Scalar(), nullptr, range, range,
                          4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (2 << 8));
        }
    }
    labels_.setTo(label, fill(cv::Rect(1, 1, working_.cols, working_.rows)) == 2);
}

void MaskSession::SetBox(const cv::Rect2d& box) {
    SetBox(box, {});
}

void MaskSession::SetBox(const cv::Rect2d& given, std::span<const Stroke> strokes) {
    // A box dragged leftwards or upwards has a negative size: x 50 with width -20 becomes 30 to
    // 50.
    const double x0 = std::min(given.x, given.x + given.width);
    const double x1 = std::max(given.x, given.x + given.width);
    const double y0 = std::min(given.y, given.y + given.height);
    const double y1 = std::max(given.y, given.y + given.height);
    const std::string text = "the box " + PointText({x0, y0}) + " to " + PointText({x1, y1});
    // An edge may lie exactly at the photograph's width or height, unlike a stroke's point,
    // because it bounds pixels and does not lie in one.
    if (!(x0 >= 0 && y0 >= 0 && x1 <= photo_.cols && y1 <= photo_.rows)) {
        throw EStudioError(text + " reaches outside the photograph (" +
                           std::to_string(photo_.cols) + " x " + std::to_string(photo_.rows) + ")");
    }
    // Rounding goes outwards, so that partly covered pixels belong to the box: 10.3 to 20.2
    // becomes 10 to 21.
    const cv::Rect box(
        cv::Point(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0))),
        cv::Point(static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))));
    if (box.width < 4 || box.height < 4) {
        throw EStudioError(text + " is less than 4 pixels wide or high");
    }
    CheckStrokes(strokes);

    MaskSession next(photo_);
    next.box_ = box;
    // The margin follows the longer side: a box of 400 x 200 gets 20 pixels, one of 100 x 60 gets
    // 8. It is cut off at the photograph's border.
    const int margin = std::max(8, static_cast<int>(0.05 * std::max(box.width, box.height)));
    next.region_ =
        cv::Rect(box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin) &
        cv::Rect(0, 0, photo_.cols, photo_.rows);
    // A region of 2000 x 1500 has 3,000,000 pixels, so the scale is the root of 0.1, about 0.316,
    // and the copy 632 x 474. Smaller regions are not enlarged.
    next.scale_ = std::min(1.0, std::sqrt(kWorkingPixels / next.region_.area()));
    if (next.scale_ < 1) {
        const cv::Size size(
            std::max(1, static_cast<int>(std::lround(next.region_.width * next.scale_))),
            std::max(1, static_cast<int>(std::lround(next.region_.height * next.scale_))));
        cv::resize(photo_(next.region_), next.working_, size, 0, 0, cv::INTER_AREA);
        // The scale is taken again from the rounded width, so that positions match the copy
        // actually made.
        next.scale_ = static_cast<double>(size.width) / next.region_.width;
    } else {
        next.working_ = photo_(next.region_).clone();
    }
    // The margin keeps this fixed label unless a stroke paints over it, so the cut decides only
    // within the box and has the margin as its sample of background.
    next.labels_ = cv::Mat(next.working_.size(), CV_8U, cv::Scalar(cv::GC_BGD));
    const cv::Point2d origin(next.region_.x, next.region_.y);
    const cv::Point a = ToPixel({x0, y0}, origin, next.scale_);
    const cv::Point b = ToPixel({x1, y1}, origin, next.scale_);
    next.labels_(cv::Rect(a, b) & cv::Rect(0, 0, next.working_.cols, next.working_.rows))
        .setTo(cv::GC_PR_FGD);
    for (const Stroke& s : strokes) {
        next.PaintWorking(s);
    }
    // GrabCut needs pixels on both sides to build its two mixtures. A box over the whole
    // photograph leaves no margin, so only an outside stroke can supply the background.
    if (!HasLabel(next.labels_, cv::GC_BGD, cv::GC_PR_BGD)) {
        throw EStudioError(text + " covers the whole photograph: mark a point outside the surface");
    }
    if (!HasLabel(next.labels_, cv::GC_FGD, cv::GC_PR_FGD)) {
        throw EStudioError(text + " holds nothing but outside strokes");
    }
    next.strokes_.assign(strokes.begin(), strokes.end());
    next.Segment(kBoxIterations, cv::GC_INIT_WITH_MASK);
    *this = std::move(next);
}

void MaskSession::AddStrokes(std::span<const Stroke> strokes) {
    if (!HasBox()) {
        throw EStudioError("a stroke before the box: draw a box around the surface first");
    }
    CheckStrokes(strokes);
    // Painting and GrabCut write into these matrices in place, and assigning a cv::Mat shares its
    // pixels, so only clones can bring the old state back.
    const cv::Mat labels = labels_.clone();
    const cv::Mat background = background_.clone();
    const cv::Mat foreground = foreground_.clone();
    try {
        for (const Stroke& s : strokes) {
            PaintWorking(s);
        }
        strokes_.insert(strokes_.end(), strokes.begin(), strokes.end());
        // This mode goes on from the models and labels at hand, where SetBox's mode builds new
        // models from the labels.
        Segment(kStrokeIterations, cv::GC_EVAL);
    } catch (...) {
        labels_ = labels;
        background_ = background;
        foreground_ = foreground;
        strokes_.resize(strokes_.size() - std::min(strokes_.size(), strokes.size()));
        throw;
    }
}

void MaskSession::Segment(int iterations, int mode) {
    try {
        // The rectangle is empty because the labels already carry the box. Labels and both models
        // are updated in place, ready for Refine and for the next stroke.
        cv::grabCut(working_, labels_, cv::Rect(), background_, foreground_, iterations, mode);
    } catch (const cv::Exception& e) {
        throw EStudioError("the segmentation failed: " + e.msg);
    }
    Refine();
}

void MaskSession::Refine() {
    cv::Mat surface = (labels_ == cv::GC_FGD) | (labels_ == cv::GC_PR_FGD);  // 255 or 0
    mask_ = cv::Mat::zeros(photo_.size(), CV_8U);
    // This is a view into mask_, so what is written to it lands in the full-size mask.
    cv::Mat out = mask_(region_);
    if (scale_ >= 1) {
        surface.copyTo(out);
    } else {
        cv::Mat soft;
        surface.convertTo(soft, CV_32F, 1.0 / 255);
        cv::resize(soft, soft, region_.size(), 0, 0, cv::INTER_LINEAR);
        cv::Mat(soft >= 0.5f).copyTo(out);

        const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5));
        cv::Mat grown;
        cv::Mat shrunk;
        // Growing and shrinking differ only near a change of label. For a straight edge between
        // columns 9 and 10 the band is columns 8 to 11.
        cv::dilate(surface, grown, kernel);
        cv::erode(surface, shrunk, kernel);
        cv::Mat band = grown != shrunk;
        cv::resize(band, band, region_.size(), 0, 0, cv::INTER_NEAREST);

        const ColourMixture inside(foreground_);
        const ColourMixture outside(background_);
        const cv::Mat colours = photo_(region_);
        for (int y = 0; y < out.rows; ++y) {
            const std::uint8_t* inBand = band.ptr<std::uint8_t>(y);
            const float* label = soft.ptr<float>(y);
            const cv::Vec3b* colour = colours.ptr<cv::Vec3b>(y);
            std::uint8_t* row = out.ptr<std::uint8_t>(y);
            for (int x = 0; x < out.cols; ++x) {
                if (inBand[x] == 0) {
                    continue;
                }
                const double vote =
                    std::clamp(inside.LogLikelihood(colour[x]) - outside.LogLikelihood(colour[x]),
                               -kColourVote, kColourVote);
                // The label's share runs from -4 to 4. At 0.75 it is +2, so a colour vote of -1
                // keeps the pixel on the surface and one of -3 takes it off. A tie goes off the
                // surface.
                row[x] = vote + kLabelVote * (2.0 * label[x] - 1.0) > 0 ? 255 : 0;
            }
        }
        // The median of nine values that are 0 or 255 is their majority. It goes to a separate
        // image first and is copied back within the band only, so thin shapes are not smoothed
        // elsewhere.
        cv::Mat majority;
        cv::medianBlur(out, majority, 3);
        majority.copyTo(out, band);
    }
    // Nothing outside the box is surface but what an inside stroke marks.
    mask_.rowRange(0, box_.y).setTo(0);
    // This also clears the even patch that an inside stroke claimed beyond the box; the loop below
    // puts back just the stroke itself.
    mask_.rowRange(box_.y + box_.height, mask_.rows).setTo(0);
    mask_.colRange(0, box_.x).setTo(0);
    mask_.colRange(box_.x + box_.width, mask_.cols).setTo(0);
    const cv::Point2d origin(0, 0);
    for (const Stroke& s : strokes_) {
        // Dividing by scale_ brings the radius back to photograph pixels: 7.9 at scale 0.316 is
        // 25. Drawing in the order given lets a later stroke win over an earlier one.
        DrawStroke(mask_, s, origin, 1.0, WorkingRadius(s) / scale_, s.inside ? 255 : 0);
    }
}

}  // namespace studio
