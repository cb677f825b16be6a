#pragma once

#include "platform/core/Color.h"

// A finish's thumbnail, as every library holds it and every picker shows it: 58 x 47
// pixels, and pure red wherever the picture is not the finish's (its rounded corners). A
// picker shows its cell's background there, the web page nothing, a design sheet its page's
// white; whoever draws a thumbnail keeps the finish's own pixels off that colour.
namespace scene {

inline constexpr int kThumbnailWidth = 58;
inline constexpr int kThumbnailHeight = 47;
inline constexpr TColor kThumbnailKeyColor = clRed;

}  // namespace scene
