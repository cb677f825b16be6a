#pragma once

#include "platform/core/Rect.h"

// Where the picture view goes when the picture is shown at percent of its size (any
// percent but 100) in a frame of frameWidth x frameHeight:
// - the picture's aspect is its width over its height, divided in extended precision and
//   kept as a double;
// - the width is percent x picture width / 100 and the height that width over the aspect,
//   each rounded to the nearest integer, a tie to the even one;
// - left and top centre that size on the frame's outer size, with integer division
//   truncating toward zero (so a view wider than the frame by an odd amount leans right).
// The picture must have pixels: both sizes at least 1.
TRect ZoomBounds(int percent, int pictureWidth, int pictureHeight, int frameWidth, int frameHeight);

// v rounded to the nearest integer, a tie going to the even one, whatever the floating
// point rounding mode is.
long double RoundHalfEven(long double v);

// Where the picture view goes when the picture is shown whole as large as an area of
// areaWidth x areaHeight takes it, centred in a frame of frameWidth x frameHeight as
// ZoomBounds centres: the side that reaches the area's edge first takes the area's size, the
// other keeps the picture's aspect, rounded down (at least 1). The picture must have pixels.
TRect FitBounds(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, int frameWidth,
                int frameHeight);
