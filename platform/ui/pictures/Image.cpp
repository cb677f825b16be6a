#include "platform/ui/pictures/Image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/ui/pictures/BitmapImage.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {
    picture_.OnChange = [this] { update(); };
}

TImage::~TImage() {
    picture_.OnChange = nullptr;
}

void TImage::SetCenter(bool center) {
    center_ = center;
    update();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void TImage::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

QRect TImage::PictureRect() const {
    const int w = picture_.Width();
    const int h = picture_.Height();
    if (w == 0 || h == 0) {
        return QRect();
    }
    if (stretch_) {
        return rect();
    }
    if (center_) {
        // Integer division truncating toward zero, also for a picture larger than the view.
        return QRect((width() - w) / 2, (height() - h) / 2, w, h);
    }
    return QRect(0, 0, w, h);
}

void TImage::paintEvent(QPaintEvent* event) {
    const QRect target = PictureRect();
    if (target.isEmpty()) {
        return;
    }
    // Only the part that needs painting is converted, so a large picture costs no more than
    // the view it is seen through.
    const QRect dirty = event->rect().intersected(target);
    if (dirty.isEmpty()) {
        return;
    }
    const TBitmap& bitmap = picture_.Bitmap();
    const QRect inTarget = dirty.translated(-target.topLeft());
    const QImage image = stretch_
                             ? StretchToQImage(bitmap, target.width(), target.height(), inTarget)
                             : ToQImage(bitmap, Bounds(inTarget.left(), inTarget.top(),
                                                       inTarget.width(), inTarget.height()));
    QPainter painter(this);
    painter.drawImage(dirty.topLeft(), image);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        const QPoint at = event->position().toPoint();
        OnMouseDown(*this, event->button(), at.x(), at.y());
    }
    QWidget::mousePressEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) {
        const QPoint at = event->position().toPoint();
        OnMouseUp(*this, event->button(), at.x(), at.y());
    }
    QWidget::mouseReleaseEvent(event);
}
