/*
 * Shows the picture in one of three ways: at a percentage, fitted whole, or at its own size with
 * scroll bars. Zoom picks the way from the scene's base and the picture on show, moves the view
 * into or out of the scroll area, then has it sized. Whether the view is scrolled is recorded only
 * by the scroll area's widget(), which ZoomImage and ScrollImage both ask. A change of design
 * renews the tooltip and description but not the size.
 */
#include "decorview/PictureView.h"

#include <QScrollArea>

#include "decorview/WindowLayout.h"
#include "decorview/ZoomBounds.h"
#include "platform/ui/Panel.h"
#include "platform/ui/pictures/Image.h"
#include "showroom/Showroom.h"

PictureView::PictureView(TPanel& frame, TImage& view, const showroom::Showroom& room)
    : frame_(frame), view_(view), room_(room), scrollArea_(new QScrollArea(&frame)) {
    // Only a picture larger than the demo's at its own size goes into the scroll area.
    const layout::Box& area = layout::kMainI;
    scrollArea_->setGeometry(area.left, area.top, area.width, area.height);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->hide();
    // Over the scroll area, which shows only while it holds the view.
    view_.raise();
}

void PictureView::Zoom(bool originalSize, const TBitmap* base) {
    // Without a base the scene counts as small. One side over the demo's size is enough to make it
    // large.
    const bool large = base != nullptr && (base->Width() > layout::kDemoPictureWidth ||
                                           base->Height() > layout::kDemoPictureHeight);
    const int width = view_.Picture().Width();
    const int height = view_.Picture().Height();
    const bool scrolled =
        originalSize && large && (width > layout::kMainI.width || height > layout::kMainI.height);
    // Must come before the sizing: ZoomImage(100) gives the view the picture's size inside the
    // scroll area, but aligns it to the frame outside.
    ScrollImage(scrolled);
    if (originalSize || !large) {
        ZoomImage(originalSize ? 100 : layout::kShownPercent);
    } else {
        FitImage();
    }
}

void PictureView::ZoomImage(int percent) {
    if (percent == 100) {
        if (scrollArea_->widget() == &view_) {
            view_.SetStretch(false);
            view_.resize(view_.Picture().Width(), view_.Picture().Height());
            return;
        }
        view_.SetAlign(TAlign::Client);
        view_.SetStretch(false);
        return;
    }
    const int pictureWidth = view_.Picture().Width();
    const int pictureHeight = view_.Picture().Height();
    if (pictureWidth <= 0 || pictureHeight <= 0) {  // nothing to scale
        return;
    }
    view_.SetAlign(TAlign::None);
    view_.SetStretch(true);
    const TRect bounds =
        ZoomBounds(percent, pictureWidth, pictureHeight, frame_.width(), frame_.height());
    view_.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void PictureView::FitImage() {
    if (view_.Picture().Width() <= 0 || view_.Picture().Height() <= 0) {  // nothing to scale
        return;
    }
    const TRect bounds =
        FitBounds(view_.Picture().Width(), view_.Picture().Height(), layout::kMainI.width,
                  layout::kMainI.height, frame_.width(), frame_.height());
    view_.SetAlign(TAlign::None);
    view_.SetStretch(true);
    view_.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void PictureView::ScrollImage(bool scrolled) {
    if (scrolled == (scrollArea_->widget() == &view_)) {
        return;
    }
    if (scrolled) {
        view_.SetAlign(TAlign::None);
        scrollArea_->setWidget(&view_);
        scrollArea_->show();
    } else {
        // takeWidget gives the view up undeleted but without a parent. Changing the parent hides a
        // widget, hence the show(). The view's size is left to the ZoomImage or FitImage that
        // follows.
        scrollArea_->takeWidget();
        view_.setParent(&frame_);
        view_.show();
        scrollArea_->hide();
    }
}

void PictureView::DesignChanged() {
    if (room_.HasScene()) {
        const QString hint = QString::fromStdString(room_.CurrentSummary());
        view_.setToolTip(hint);
        view_.setAccessibleDescription(hint);
    }
}
