#include "decorview/PictureFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QStringList>
#include <array>
#include <optional>

#include "decorview/DecorViewErrors.h"
#include "decorview/WholeFile.h"
#include "platform/graphics/PictureFileFormat.h"

namespace {

// High enough that the finishes' grain survives; JPEG's own default blurs it.
constexpr int kJpegQuality = 92;

// Qt's writer for each format of platform/graphics/PictureFileFormat.h the save offers.
struct QtWriter {
    PictureFormat format;
    const char* writer;
};
constexpr std::array<QtWriter, 3> kQtWriters = {{
    {PictureFormat::Png, "png"},
    {PictureFormat::Jpeg, "jpeg"},
    {PictureFormat::Bmp, "bmp"},
}};

const QtWriter* WriterOf(std::optional<PictureFormat> format) {
    for (const QtWriter& w : kQtWriters) {
        if (format == w.format) {
            return &w;
        }
    }
    return nullptr;
}

// The extensions the save takes: ".png, .jpg, .jpeg or .bmp".
QString OfferedExtensions() {
    QStringList names;
    for (const PictureFormatName& row : kPictureFormatNames) {
        if (WriterOf(row.format) != nullptr) {
            names << "." + QString::fromUtf8(row.name.data(),
                                             static_cast<qsizetype>(row.name.size()));
        }
    }
    const QString last = names.takeLast();
    return names.join(", ") + " or " + last;
}

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw EDecorView::CannotSave(fileName.toStdString(), reason.toStdString());
}

}  // namespace

QByteArray PictureFormatOf(const QString& fileName) {
    const QtWriter* writer = WriterOf(PictureFormatOfFileName(fileName.toStdString()));
    return writer == nullptr ? QByteArray() : QByteArray(writer->writer);
}

void SavePicture(const QImage& picture, const QString& fileName) {
    const QByteArray format = PictureFormatOf(fileName);
    if (format.isEmpty()) {
        Fail(fileName, "the name must end in " + OfferedExtensions());
    }
    // Encoded in memory first: a picture that cannot be encoded touches no file, and the
    // file's own errors are not hidden behind the writer's.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpeg") {
        writer.setQuality(kJpegQuality);
    }
    if (!writer.write(picture)) {
        Fail(fileName, writer.errorString());
    }
    SaveWholeFile(fileName, bytes, &EDecorView::CannotSave);
}
