// The demo window's picture view: the zoom and "Original size", the tooltip that names the
// design on show, and the picture and its code as a file and on the clipboard.

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>

#include "decorview/PictureFile.h"
#include "decorview/WindowLayout.h"
#include "decorview/ZoomBounds.h"
#include "decorview/decorviewU.h"
#include "platform/ui/pictures/BitmapImage.h"

// Unchecked: a scene up to the demo's size at 70 %, a larger one whole as large as the view
// takes it. Checked: its own size, centred, cut off at the view's edges; a scene larger
// than the demo's own gets scroll bars instead, so that all of it can be seen.
void TForm1::OrigSizeCBClick(TCheckBox&) {
    // The scene's base picture picks the way it is shown; the zoom then takes the picture's
    // size at the time of the call.
    const TBitmap* base = showroom_ ? showroom_->BasePicture() : nullptr;
    const bool large = base != nullptr && (base->Width() > layout::kDemoPictureWidth ||
                                           base->Height() > layout::kDemoPictureHeight);
    const int width = MainI->Picture().Width();
    const int height = MainI->Picture().Height();
    const bool scrolled = OrigSizeCB->Checked() && large &&
                          (width > layout::kMainI.width || height > layout::kMainI.height);
    ScrollImage(scrolled);
    if (OrigSizeCB->Checked() || !large) {
        ZoomImage(OrigSizeCB->Checked() ? 100 : layout::kShownPercent);
    } else {
        FitImage();
    }
}

void TForm1::ZoomImage(int percent) {
    if (percent == 100) {
        if (scrollArea_->widget() == MainI) {
            MainI->SetStretch(false);
            MainI->resize(MainI->Picture().Width(), MainI->Picture().Height());
            return;
        }
        MainI->SetAlign(TAlign::Client);
        MainI->SetStretch(false);
        return;
    }
    const int pictureWidth = MainI->Picture().Width();
    const int pictureHeight = MainI->Picture().Height();
    if (pictureWidth <= 0 || pictureHeight <= 0) {  // nothing to scale
        return;
    }
    MainI->SetAlign(TAlign::None);
    MainI->SetStretch(true);
    const TRect bounds =
        ZoomBounds(percent, pictureWidth, pictureHeight, ImageP->width(), ImageP->height());
    MainI->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void TForm1::FitImage() {
    if (MainI->Picture().Width() <= 0 || MainI->Picture().Height() <= 0) {  // nothing to scale
        return;
    }
    const TRect bounds =
        FitBounds(MainI->Picture().Width(), MainI->Picture().Height(), layout::kMainI.width,
                  layout::kMainI.height, ImageP->width(), ImageP->height());
    MainI->SetAlign(TAlign::None);
    MainI->SetStretch(true);
    MainI->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void TForm1::ScrollImage(bool scrolled) {
    if (scrolled == (scrollArea_->widget() == MainI)) {
        return;
    }
    if (scrolled) {
        MainI->SetAlign(TAlign::None);
        scrollArea_->setWidget(MainI);
        scrollArea_->show();
    } else {
        scrollArea_->takeWidget();
        MainI->setParent(ImageP);
        MainI->show();
        scrollArea_->hide();
    }
}

void TForm1::UpdatePictureHint() {
    if (showroom_->HasScene()) {
        const QString hint = QString::fromStdString(showroom_->CurrentSummary());
        MainI->setToolTip(hint);
        MainI->setAccessibleDescription(hint);
    }
}

// ---- the picture and its code as a file and on the clipboard

QImage TForm1::DesignPicture() const {
    const TBitmap* picture = showroom_ ? showroom_->DesignPicture() : nullptr;
    return picture == nullptr || picture->Empty() ? QImage() : ToQImage(*picture);
}

void TForm1::SavePictureAs() {
    const QImage picture = DesignPicture();
    if (picture.isNull()) {
        return;
    }
    const QString suggested = QString::fromStdString(showroom_->PictureFileName());
    const QString fileName = AskSaveFileName(this, suggested);
    if (!fileName.isEmpty()) {
        SavePicture(picture, fileName);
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
