#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "codec/AlphaPicture.h"

class TBitmap;
class TMemoryStream;

namespace codec {

// Reads a picture file into bitmap, telling JPEG, PNG and BMP apart by their first bytes
// (JPEG through ReadJpeg, PNG through libpng, BMP through ReadBmp). A PNG with transparency
// is composed over white. A JPEG or PNG is stood upright by its Exif orientation
// (ExifOrientation.h), as picture viewers and image editors show it, so a phone's portrait
// photograph and the masks drawn over it agree. A picture given as a file (decorscene's
// photograph and masks) is at most kMaxPictureSide pixels a side.
//
// EInvalidGraphic naming the fault for a file that is none of the three, is damaged or is
// larger than that; EFOpenError when it cannot be opened. The bitmap is then left empty or
// as it was.
constexpr int kMaxPictureSide = 8000;
void ReadPicture(const std::string& path, TBitmap& bitmap);
// The same for a file already in memory, read from its start.
void ReadPictureFrom(TMemoryStream& file, TBitmap& bitmap);

// A PNG file's pixels with their transparency, as EncodePngWithAlpha takes them: for reading
// back the web export's cut-outs and thumbnails. EInvalidGraphic "PNG: <libpng's message>"
// for a damaged file, or one larger than a bitmap can be.
AlphaPicture ReadPngWithAlpha(std::span<const std::uint8_t> file);

}  // namespace codec
