#pragma once

#include "scene/ThumbnailFormat.h"

// A thumbnail's pixels of this colour are not the finish's: a picker shows its cell's
// background there, and the design sheet its page's white.
using scene::kThumbnailKeyColor;
