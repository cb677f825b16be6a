#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/decorscene/SceneManifest.h"

// What four corners of a rectangle on a surface tell of its size (the scene-making module's
// estimate, in the model's terms): the width-to-height ratio with its spread, or that the
// surface is seen straight on, or why no ratio can be given (then both lengths are asked for).
struct RectangleShape {
    enum class Kind { Ratio, StraightOn, AskBoth } kind = Kind::AskBoth;
    double ratio = 0;  // W / H
    double low = 0;
    double high = 0;
    double focalPx = 0;
    std::string reason;  // AskBoth: why
};

RectangleShape ShapeOf(const std::array<decorscene::PointD, 4>& corners, int photoWidth,
                       int photoHeight);
// StraightOn: mm a pixel when the width is widthMm.
double StraightOnScale(const std::array<decorscene::PointD, 4>& corners, double widthMm);
// The grid's step in mm for a rectangle of that size: a round length (10, 50, 100, 250, 500 mm,
// 1, 2 or 5 m) giving at least four cells along the longer side; 0 without a size.
double GridStep(double widthMm, double heightMm);
// The grid in real units drawn through the corners, every GridStep: each line as its two ends
// in the picture. Without a size yet, the rectangle is cut in tenths.
std::vector<std::array<decorscene::PointD, 2>> GridOf(
    const std::array<decorscene::PointD, 4>& corners, double widthMm, double heightMm);
