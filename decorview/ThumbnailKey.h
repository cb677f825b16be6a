#pragma once

#include "platform/core/Color.h"

// A thumbnail's pixels of this colour are not the finish's: a picker shows its cell's
// background there, and the design sheet its page's white.
inline constexpr TColor kThumbnailKeyColor = clRed;
