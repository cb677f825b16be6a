#pragma once

#include <string>

class TBitmap;

// Reads a picture file into bitmap, telling JPEG, PNG and BMP apart by their first bytes
// (JPEG through libjpeg-turbo, PNG through libpng, BMP through the platform's reader). A PNG
// with transparency is composed over white. A JPEG or PNG is stood upright by its Exif
// orientation (studio/ExifOrientation.h), as picture viewers and image editors show it, so
// a phone's portrait photograph and the masks drawn over it agree. The photograph and masks
// are at most kMaxPictureSide pixels a side.
//
// EInvalidGraphic naming the fault for a file that is none of the three, is damaged or is
// larger than that; EFOpenError when it cannot be opened. The bitmap is then left empty or
// as it was.
constexpr int kMaxPictureSide = 8000;
void ReadPicture(const std::string& path, TBitmap& bitmap);
