#include "decorview/WholeFile.h"

#include <QSaveFile>

void WriteWholeFile(const QString& fileName, const QByteArray& bytes, SaveFailure failure) {
    const auto fail = [&](const QString& reason) {
        throw failure(fileName.toStdString(), reason.toStdString());
    };
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
    }
    // A write that fails on the way (a full disk, a size limit) shows in a write or in the
    // commit; the temporary file is then removed and the name left as it was. A short write
    // is carried on, so that the one that fails tells why.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            fail(reason);
        }
        done += written;
    }
    if (!file.commit()) {
        fail(file.errorString());
    }
}
