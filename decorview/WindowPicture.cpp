// The picture's actions in the demo window: the design's picture and its code as a file and
// on the clipboard. The view itself, its zoom and tooltip, is PictureView.h.

#include <QClipboard>
#include <QGuiApplication>

#include "decorview/PictureFile.h"
#include "decorview/decorviewU.h"
#include "platform/ui/pictures/BitmapImage.h"

// ---- the picture and its code as a file and on the clipboard

QImage TForm1::DesignPicture() const {
    const TBitmap* picture = showroom_ ? showroom_->DesignPicture() : nullptr;
    return picture == nullptr || picture->Empty() ? QImage() : ToQImage(*picture);
}

void TForm1::SavePictureAs() {
    const TBitmap* picture = showroom_ ? showroom_->DesignPicture() : nullptr;
    if (picture == nullptr || picture->Empty()) {
        return;
    }
    const QString suggested = QString::fromStdString(showroom_->PictureFileName());
    const QString fileName = AskSaveFileName(this, suggested);
    if (!fileName.isEmpty()) {
        SavePicture(*picture, fileName);
    }
}

void TForm1::CopyPicture() {
    const QImage picture = DesignPicture();
    if (!picture.isNull()) {
        QGuiApplication::clipboard()->setImage(picture);
    }
}

void TForm1::CopyDesignCode() {
    if (showroom_->HasScene()) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(CurrentDesignCode()));
    }
}
