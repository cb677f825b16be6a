#pragma once

#include <QRect>
#include <optional>

// Where the divider between two pictures of one size, compared side by side in the picture
// view, falls. The divider is a column boundary of the picture, 0 to its width: the columns
// left of it show the one picture, those from it on the other. The picture view draws the
// picture at target, at its own size or scaled to target with nearest-neighbour sampling
// (view column target.left + j shows picture column j * picture width / target width).

// How far an arrow key moves the divider, in picture columns.
inline constexpr int kDividerStep = 10;

// The divider after a key: Left and Right move it kDividerStep columns, Home and End to the
// edges, always within 0 .. pictureWidth; none for any other key.
std::optional<int> DividerAfterKey(int divider, int key, int pictureWidth);

// The first view column that shows a picture column at or right of divider (target.left +
// divider at its own size).
int SplitViewColumn(int divider, int pictureWidth, const QRect& target, bool stretched);

// The divider a pointer at view column x sets: the column boundary nearest to it, within
// 0 .. pictureWidth.
int DividerAtViewColumn(int x, int pictureWidth, const QRect& target, bool stretched);
