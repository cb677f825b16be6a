#pragma once

#include <string>
#include <string_view>

#include "tools/render/PictureFormat.h"

class TBitmap;

// Writes bytes as the file at path: under a temporary name beside it, renamed into place
// when complete, so that path never holds a part of them. FileError naming the file when it
// cannot be written.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The picture as a file of that format at path, written as WriteWholeFile does. RenderError
// when encoding fails.
void WritePicture(const std::string& path, const TBitmap& picture, PictureFormat format,
                  int quality);
