#pragma once

// The demo window's layout in pixels, in one table: every position and size the window's
// controls take, and what the picture view's zoom reckons with.
namespace layout {

struct Box {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int kClientWidth = 646;
inline constexpr int kClientHeight = 643;

inline constexpr Box kImageP{0, 0, kClientWidth, 483};
// The picture view: the picture frame inside its two-pixel bevels.
inline constexpr Box kMainI{2, 2, 642, 479};
inline constexpr Box kPanel2{0, 483, kClientWidth, kClientHeight - 483};
inline constexpr Box kPanel3{532, 0, 114, kPanel2.height};
inline constexpr Box kMemo1{6, 18, 103, 23};
inline constexpr Box kOrigSizeCB{7, 73, 97, 17};
inline constexpr Box kResetBB{4, 101, 106, 25};
inline constexpr Box kExitBB{4, 131, 107, 25};
inline constexpr Box kTexturePC{0, 0, kPanel3.left, kPanel2.height};

// Pickers: fixed row height and column count; where a thumbnail sits in its cell.
inline constexpr int kPickerRowHeight = 55;
inline constexpr int kPickerColumns = 8;
inline constexpr int kThumbnailInset = 4;

// Fonts: the window's and the brand name's pixel heights.
inline constexpr int kDialogFontPixels = 11;
inline constexpr int kBrandFontPixels = 15;

// The zoom without "Original size": a picture up to the demo's own size is shown at
// kShownPercent; a larger one as large as the picture view takes it whole.
inline constexpr int kShownPercent = 70;
inline constexpr int kDemoPictureWidth = 640;
inline constexpr int kDemoPictureHeight = 480;

}  // namespace layout
