#pragma once

#include <string>
#include <string_view>

#include "codec/PictureFormat.h"

class TBitmap;

// Writes bytes as the file at path: under a temporary name beside it, renamed into place
// when complete, so that path never holds a part of them. A symbolic link at path is
// replaced by the file, never followed: the renderer writes its own outputs, not what a link
// there points to. With sync the file and its folder are on the disk when it returns;
// without, the caller syncs them (SyncFileSystemOf). EFileError naming the file when it
// cannot be written; path is then left as it was.
void WriteWholeFile(const std::string& path, std::string_view bytes, bool sync = true);

// The picture as a file of that format at path, written and synced as WriteWholeFile does.
// codec::ECodecError when encoding fails.
void WritePicture(const std::string& path, const TBitmap& picture, codec::PictureFormat format,
                  const codec::EncodeSettings& settings);
