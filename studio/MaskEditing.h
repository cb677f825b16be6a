#pragma once

#include <opencv2/core.hpp>
#include <span>
#include <string>

#include "studio/MaskSession.h"

class TBitmap;

namespace studio {

// The hand tools on a surface's mask: 8-bit, the photograph's size, 255 on the surface and
// 0 elsewhere, as MaskSession::Mask() gives it. Positions in the photograph's continuous
// pixel coordinates. EStudioError for an empty or non-8-bit mask; nothing is drawn then.

// Fills the polygon (at least 3 vertices, snapped beforehand with SnapPolygon when asked)
// as surface, or clears it (surface false).
void FillPolygon(cv::Mat& mask, std::span<const cv::Point2d> vertices, bool surface);

// The brush (stroke.inside) or the eraser: a round tip of stroke.radius pixels (0: 8) drawn
// along the stroke.
void Brush(cv::Mat& mask, const Stroke& stroke);

// Masks of one scene do not overlap unless the user says so: clears from mask every pixel
// another of the scene's masks holds, unless allowOverlap. Returns the pixels cleared.
// EStudioError for a mask of another size.
std::size_t RemoveOverlap(cv::Mat& mask, std::span<const cv::Mat> others, bool allowOverlap);

// The mask as decorscene takes it: black on the surface, white elsewhere.
void MaskToBitmap(const cv::Mat& mask, TBitmap& bitmap);
// Writes that picture as a PNG at path, under a temporary name renamed over it when
// complete; the file errors name the path.
void WriteMask(const cv::Mat& mask, const std::string& path);

}  // namespace studio
