#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/PictureFileFormat.h"

class TBitmap;

constexpr int kDefaultJpegQuality = 90;

// The renderer's formats are those of platform/graphics/PictureFileFormat.h, by the same
// names; these say what is wrong with any other.

// The format a file name's extension asks for (PictureFormatOfFileName). RenderError naming
// the known extensions for anything else.
PictureFormat FormatOfFileName(std::string_view fileName);
// The format a --format value names (PictureFormatOfName). RenderError naming the formats
// otherwise.
PictureFormat FormatOfName(std::string_view name);

// The whole file of the picture in that format. quality (1 to 100) matters to JPEG only.
// RenderError when the encoder fails.
std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format, int quality);
