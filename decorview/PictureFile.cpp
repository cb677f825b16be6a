#include "decorview/PictureFile.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

#include "codec/PictureFormat.h"
#include "decorview/DecorViewErrors.h"
#include "decorview/WholeFile.h"
#include "platform/core/Exception.h"

namespace {

// High enough that the finishes' grain survives; JPEG's own default blurs it.
constexpr int kJpegQuality = 92;

// The formats of codec/PictureFileFormat.h the save offers.
constexpr std::array<codec::PictureFormat, 3> kOffered = {
    codec::PictureFormat::Png, codec::PictureFormat::Jpeg, codec::PictureFormat::Bmp};

bool Offered(codec::PictureFormat format) {
    return std::find(kOffered.begin(), kOffered.end(), format) != kOffered.end();
}

// The extensions the save takes: ".png, .jpg, .jpeg or .bmp".
QString OfferedExtensions() {
    QStringList names;
    for (const codec::PictureFormatName& row : codec::kPictureFormatNames) {
        if (Offered(row.format)) {
            names << "." + QString::fromUtf8(row.name.data(),
                                             static_cast<qsizetype>(row.name.size()));
        }
    }
    const QString last = names.takeLast();
    return names.join(", ") + " or " + last;
}

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw EDecorView::CannotSave("the picture", fileName.toStdString(), reason.toStdString());
}

}  // namespace

std::optional<codec::PictureFormat> SavedFormatOf(const QString& fileName) {
    const std::optional<codec::PictureFormat> format =
        codec::PictureFormatOfFileName(fileName.toStdString());
    return format && Offered(*format) ? format : std::nullopt;
}

void SavePicture(const TBitmap& picture, const QString& fileName) {
    const std::optional<codec::PictureFormat> format = SavedFormatOf(fileName);
    if (!format) {
        Fail(fileName, "the name must end in " + OfferedExtensions());
    }
    // Encoded in memory first: a picture that cannot be encoded touches no file, and the
    // file's own errors are not hidden behind the encoder's.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = codec::EncodePicture(picture, *format, {.quality = kJpegQuality});
    } catch (const Exception& e) {
        Fail(fileName, QString::fromStdString(e.Message()));
    }
    SaveWholeFile(fileName,
                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())),
                  "the picture");
}
