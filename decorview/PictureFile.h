#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes the demo's picture to a file with Qt's image writers: PNG, JPEG or BMP, chosen by
// the file name's extension (letter case aside; ".jpg" and ".jpeg" are both JPEG).

// Qt's writer for a file name's format (platform/graphics/PictureFileFormat.h): "png",
// "jpeg" or "bmp"; empty for any other name, and for formats the save does not offer.
QByteArray PictureFormatOf(const QString& fileName);

// Writes picture at its own size. It goes to a temporary file in the same folder, which
// takes the name only once complete: a failed save leaves nothing half-written, and a file
// already there keeps its bytes. Fails with EDecorView naming the file and the reason.
void SavePicture(const QImage& picture, const QString& fileName);
