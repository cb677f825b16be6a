#pragma once

#include <QString>
#include <optional>

#include "codec/PictureFileFormat.h"

class TBitmap;

// Writes the demo's picture to a file through the codec: PNG, JPEG or BMP, chosen by the file
// name's extension (letter case aside; ".jpg" and ".jpeg" are both JPEG).

// The format a file name asks the save for (codec/PictureFileFormat.h); none for any other
// name, and for formats the save does not offer.
std::optional<codec::PictureFormat> SavedFormatOf(const QString& fileName);

// Writes picture at its own size. It goes to a temporary file in the same folder, which
// takes the name only once complete: a failed save leaves nothing half-written, and a file
// already there keeps its bytes. Fails with EDecorView naming the file and the reason.
void SavePicture(const TBitmap& picture, const QString& fileName);
