#pragma once

#include <string>

#include "tools/render/PictureFormat.h"

class TBitmap;

// The picture as a file of that format at path, written and synced by WriteWholeFile
// (tools/cli/ReplaceFile.h) as the renderer's other outputs are, a link at path replaced
// and not followed. ERenderError when encoding fails.
void WritePicture(const std::string& path, const TBitmap& picture, PictureFormat format,
                  const EncodeSettings& settings);
