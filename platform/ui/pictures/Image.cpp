#include "platform/ui/pictures/Image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include "platform/ui/pictures/BitmapImage.h"
#include "platform/ui/pictures/ImageAccessible.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {
    picture_.OnChange = [this] { update(); };
    InstallImageAccessibility();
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
    QPainter painter(this);
    if (!stretch_) {
        painter.drawImage(dirty.topLeft(),
                          ToQImage(bitmap, Bounds(inTarget.left(), inTarget.top(), inTarget.width(),
                                                  inTarget.height())));
        return;
    }
    // A stretched picture is scaled once, straight to the screen's pixels: on a screen of
    // several pixels to the view's pixel a picture larger than the view keeps the detail
    // that a copy at the view's size would lose before being scaled up again.
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize(qRound(target.width() * ratio), qRound(target.height() * ratio));
    const QRect deviceDirty(QPoint(qFloor(inTarget.left() * ratio), qFloor(inTarget.top() * ratio)),
                            QPoint(qCeil((inTarget.right() + 1) * ratio) - 1,
                                   qCeil((inTarget.bottom() + 1) * ratio) - 1));
    QImage image = StretchToQImage(bitmap, deviceSize.width(), deviceSize.height(), deviceDirty);
    image.setDevicePixelRatio(ratio);
    const QPointF at = QPointF(target.topLeft()) + QPointF(deviceDirty.topLeft()) / ratio;
    painter.drawImage(at, image);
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
