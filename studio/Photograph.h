#pragma once

#include <opencv2/core.hpp>
#include <string>

class TBitmap;

namespace studio {

// Reads a photograph as a phone writes it: JPEG, PNG or BMP, at most 8000 pixels a side,
// through decorscene's picture reader, which stands it upright by its Exif orientation
// (ExifOrientation.h), so that a portrait picture comes out portrait. Every position the
// scene-making tools take or give is in this upright picture's continuous pixel coordinates
// (pixel i spans [i, i + 1)).
//
// EInvalidGraphic naming the fault for a file that is no such picture, is damaged or is
// larger; EFOpenError when it cannot be opened. The bitmap is then left empty.
void ReadPhotograph(const std::string& path, TBitmap& bitmap);

// The bitmap as OpenCV's 8-bit blue, green, red picture (a copy), and back.
cv::Mat BgrOf(const TBitmap& bitmap);
void BitmapOf(const cv::Mat& bgr, TBitmap& bitmap);

}  // namespace studio
