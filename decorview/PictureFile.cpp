#include "decorview/PictureFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "decorview/DecorViewErrors.h"

namespace {

// High enough that the finishes' grain survives; JPEG's own default blurs it.
constexpr int kJpegQuality = 92;

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw EDecorView::CannotSave(fileName.toStdString(), reason.toStdString());
}

}  // namespace

QByteArray PictureFormatOf(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("png") || extension == QLatin1String("bmp")) {
        return extension.toLatin1();
    }
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        return "jpeg";
    }
    return {};
}

void SavePicture(const QImage& picture, const QString& fileName) {
    const QByteArray format = PictureFormatOf(fileName);
    if (format.isEmpty()) {
        Fail(fileName, "the name must end in .png, .jpg, .jpeg or .bmp");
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
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(fileName, file.errorString());
    }
    // A write that fails on the way (a full disk, a size limit) shows in a write or in the
    // commit; the temporary file is then removed and the name left as it was. A short write
    // is carried on, so that the one that fails tells why.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            Fail(fileName, reason);
        }
        done += written;
    }
    if (!file.commit()) {
        Fail(fileName, file.errorString());
    }
}
