/*
 * Draws polygons and brush strokes into a surface's mask and turns the finished mask into a
 * picture on disk. The drawing functions change the caller's matrix in place and keep no state
 * between calls, so where two marks meet, the later one wins. Their input is checked before the
 * first pixel changes. On the way out, MaskToBitmap recolours the mask and WriteMask encodes that
 * picture in memory before the file is replaced.
 */
#include "studio/MaskEditing.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/graphics/Bitmap.h"
#include "studio/StudioErrors.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/render/PictureEncoders.h"
#include "tools/render/PictureFormat.h"

namespace studio {
namespace {

constexpr double kDefaultBrushRadius = 8;
// Sub-pixel positions for OpenCV's drawing: 1 / 2^kShift of a pixel.
constexpr int kShift = 4;

void CheckMask(const cv::Mat& mask) {
    if (mask.empty() || mask.type() != CV_8U) {
        throw EStudioError("a mask must be an 8-bit picture of the photograph's size");
    }
}

// A continuous position as a fixed-point pixel centre position for OpenCV.
cv::Point Fixed(cv::Point2d p) {
    // OpenCV puts whole coordinates at pixel centres, while continuous positions have centres at
    // halves, hence the 0.5. Position 10.5 becomes 10 * 16 = 160, the centre of pixel 10.
    return {static_cast<int>(std::lround((p.x - 0.5) * (1 << kShift))),
            static_cast<int>(std::lround((p.y - 0.5) * (1 << kShift)))};
}

}  // namespace

void FillPolygon(cv::Mat& mask, std::span<const cv::Point2d> vertices, bool surface) {
    CheckMask(mask);
    if (vertices.size() < 3) {
        throw EStudioError("a polygon needs at least 3 corners, not " +
                           std::to_string(vertices.size()));
    }
    std::vector<cv::Point> points;
    for (const cv::Point2d v : vertices) {
        points.push_back(Fixed(v));
    }
    cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{points}, cv::Scalar(surface ? 255 : 0),
                 cv::LINE_8, kShift);
}

void Brush(cv::Mat& mask, const Stroke& stroke) {
    CheckMask(mask);
    if (stroke.points.empty()) {
        throw EStudioError("a stroke without points");
    }
    const double radius = stroke.radius > 0 ? stroke.radius : kDefaultBrushRadius;
    const int r = static_cast<int>(std::lround(radius * (1 << kShift)));
    const cv::Scalar value(stroke.inside ? 255 : 0);
    for (std::size_t i = 0; i < stroke.points.size(); ++i) {
        const cv::Point p = Fixed(stroke.points[i]);
        cv::circle(mask, p, r, value, cv::FILLED, cv::LINE_8, kShift);
        // The discs alone would leave gaps between points that lie far apart. The thickness is in
        // whole pixels, because kShift applies to coordinates and not to it: radius 8 gives 16.
        if (i > 0) {
            cv::line(mask, Fixed(stroke.points[i - 1]), p, value,
                     2 * static_cast<int>(std::lround(radius)), cv::LINE_8, kShift);
        }
    }
}

std::size_t RemoveOverlap(cv::Mat& mask, std::span<const cv::Mat> others, bool allowOverlap) {
    CheckMask(mask);
    // The other masks are checked before anything is cleared, and also when overlap is allowed, so
    // a mask of the wrong size is reported either way.
    for (const cv::Mat& other : others) {
        CheckMask(other);
        if (other.size() != mask.size()) {
            throw EStudioError(
                "masks of one scene must have the photograph's size: " + std::to_string(mask.cols) +
                " x " + std::to_string(mask.rows) + " against " + std::to_string(other.cols) +
                " x " + std::to_string(other.rows));
        }
    }
    if (allowOverlap) {
        return 0;
    }
    // The difference of two counts takes a pixel once even when several of the other masks hold
    // it.
    const auto before = static_cast<std::size_t>(cv::countNonZero(mask));
    for (const cv::Mat& other : others) {
        mask.setTo(0, other);
    }
    return before - static_cast<std::size_t>(cv::countNonZero(mask));
}

void MaskToBitmap(const cv::Mat& mask, TBitmap& bitmap) {
    CheckMask(mask);
    bitmap.SetSizeForOverwrite(mask.cols, mask.rows);
    for (int y = 0; y < mask.rows; ++y) {
        const std::uint8_t* from = mask.ptr<std::uint8_t>(y);
        std::uint32_t* to = bitmap.ScanLine(y);
        for (int x = 0; x < mask.cols; ++x) {
            // Any value but 0 counts as surface here, not just 255.
            to[x] = from[x] != 0 ? clBlack : clWhite;
        }
    }
}

void WriteMask(const cv::Mat& mask, const std::string& path) {
    TBitmap bitmap;
    MaskToBitmap(mask, bitmap);
    const std::vector<std::uint8_t> png = EncodePng(bitmap, kDefaultPngLevel);
    ReplaceFile(path, [&png](TStream& out) { out.WriteBuffer(png.data(), png.size()); });
}

}  // namespace studio
