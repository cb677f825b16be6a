#pragma once

#include <string>

#include "codec/PictureFormat.h"

class TBitmap;

// The picture as a file of that format at path, written and synced by WriteWholeFile
// (tools/cli/ReplaceFile.h) as the renderer's other outputs are, a link at path replaced
// and not followed. codec::ECodecError when encoding fails.
void WritePicture(const std::string& path, const TBitmap& picture, codec::PictureFormat format,
                  const codec::EncodeSettings& settings);
