#include "platform/ui/pictures/Image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstdint>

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

void TImage::SetColumnLimit(int column) {
    columnLimit_ = column;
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
    QRect dirty = event->rect().intersected(target);
    if (columnLimit_ >= 0 && !stretch_) {
        dirty =
            dirty.intersected(QRect(target.left(), target.top(), columnLimit_, target.height()));
    }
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
    QRect deviceDirty(QPoint(qFloor(inTarget.left() * ratio), qFloor(inTarget.top() * ratio)),
                      QPoint(qCeil((inTarget.right() + 1) * ratio) - 1,
                             qCeil((inTarget.bottom() + 1) * ratio) - 1));
    if (columnLimit_ >= 0) {
        // Device column x shows picture column x * width / device width, which is left of the
        // limit exactly while x is below the ceiling of limit * device width / width.
        const std::int64_t width = bitmap.Width();
        const std::int64_t end =
            (std::int64_t(columnLimit_) * deviceSize.width() + width - 1) / width;
        deviceDirty.setRight(
            static_cast<int>(std::min<std::int64_t>(deviceDirty.right(), end - 1)));
        if (deviceDirty.isEmpty()) {
            return;
        }
    }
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
