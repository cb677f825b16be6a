/*
 * Draws the photograph with its overlays and turns mouse and key events into calls on the tools.
 * Everything drawn or forwarded goes through one fitted rectangle, recomputed from the widget's
 * current size, so drawing and pointer agree after a resize. Press, release and finish are wrapped
 * in a function and given to RunGesture, which the owner must set for the mouse to have an effect.
 * The tools are held by plain pointer, so they must outlive their use here or be replaced by null.
 */
#include "decorstudio/window/PhotoCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "decorstudio/model/StudioTools.h"

PhotoCanvas::PhotoCanvas(QWidget* parent) : QWidget(parent) {
    // Tracking delivers moves with no button held as well; pressed_ filters those out in
    // mouseMoveEvent.
    setMouseTracking(true);
    // Without a focus policy the widget would not get the Return and Escape keys by click or Tab.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 240);
    setAccessibleName("Photograph");
}

// The photograph's own size is kept beside the preview because coordinates are in photograph
// pixels, however small the preview is.
void PhotoCanvas::SetPicture(const QImage& picture, double scale, int photoWidth, int photoHeight) {
    picture_ = picture;
    scale_ = scale;
    photoWidth_ = photoWidth;
    photoHeight_ = photoHeight;
    update();
}

// A null image removes the tint, as painting skips it.
void PhotoCanvas::SetMaskTint(const QImage& tint) {
    tint_ = tint;
    update();
}

void PhotoCanvas::SetOthersTint(const QImage& tint) {
    othersTint_ = tint;
    update();
}

void PhotoCanvas::SetGrid(const std::vector<std::array<decorscene::PointD, 2>>& lines) {
    grid_ = lines;
    update();
}

// The smaller ratio keeps the whole photograph visible, and the spare space is split evenly. A
// 1600 x 1200 photograph in an 800 x 650 widget fits at 0.5, giving 800 x 600 with 25 pixels above
// and below.
QRectF PhotoCanvas::Target() const {
    if (photoWidth_ <= 0 || photoHeight_ <= 0) {
        return {};
    }
    const double fit = std::min(width() / static_cast<double>(photoWidth_),
                                height() / static_cast<double>(photoHeight_));
    const double w = photoWidth_ * fit;
    const double h = photoHeight_ * fit;
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

// Falls back to 1 while there is no photograph, so that callers can divide by it.
double PhotoCanvas::ViewScale() const {
    return photoWidth_ > 0 ? Target().width() / photoWidth_ : 1;
}

QPointF PhotoCanvas::ToWidget(decorscene::PointD p) const {
    const QRectF t = Target();
    return {t.left() + p.x * ViewScale(), t.top() + p.y * ViewScale()};
}

// The inverse of ToWidget, without clamping: in the 800 x 650 example, widget point (200, 5) in
// the top margin becomes (400, -40). The tools therefore receive points outside the photograph.
decorscene::PointD PhotoCanvas::ToPhoto(QPointF p) const {
    const QRectF t = Target();
    const double v = ViewScale();
    return {(p.x() - t.left()) / v, (p.y() - t.top()) / v};
}

// Paints from back to front: photograph, other surfaces, current surface, then the tools' marks,
// so that handles stay visible over the tints.
void PhotoCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 40, 40));
    if (picture_.isNull()) {
        painter.setPen(Qt::lightGray);
        painter.drawText(rect(), Qt::AlignCenter,
                         "Open a photograph (Ctrl+O) to start a scene, or a scene to edit it.");
        return;
    }
    const QRectF target = Target();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
    if (!othersTint_.isNull()) {
        painter.drawImage(target, othersTint_);
    }
    if (!tint_.isNull()) {
        painter.drawImage(target, tint_);
    }
    if (tools_ == nullptr) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto corners = tools_->ShownCorners()) {
        painter.setPen(QPen(QColor(255, 220, 0, 200), 1));
        for (const auto& line : grid_) {
            painter.drawLine(ToWidget(line[0]), ToWidget(line[1]));
        }
        painter.setPen(QPen(QColor(255, 220, 0), 2));
        for (int i = 0; i < 4; ++i) {
            // The modulo joins the fourth corner back to the first.
            painter.drawLine(ToWidget((*corners)[i]), ToWidget((*corners)[(i + 1) % 4]));
        }
        for (int i = 0; i < 4; ++i) {
            const QPointF c = ToWidget((*corners)[i]);
            // The first corner has its own colour, since the order of the corners matters.
            painter.setBrush(i == 0 ? QColor(255, 80, 0) : QColor(255, 220, 0));
            painter.drawEllipse(c, 5, 5);
            painter.drawText(c + QPointF(7, -7), QString::number(i + 1));
        }
        // Otherwise the handles' brush would fill the dragged box.
        painter.setBrush(Qt::NoBrush);
    }
    if (const auto box = tools_->DraggedBox()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        // A drag up or to the left gives a negative width or height; normalizing swaps the edges.
        painter.drawRect(QRectF(ToWidget((*box)[0]), ToWidget((*box)[1])).normalized());
    }
    for (const auto& [p, inside] : tools_->Points()) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(inside ? QColor(40, 200, 60) : QColor(220, 40, 40));
        painter.drawEllipse(ToWidget(p), 4, 4);
    }
    for (const decorscene::PointD& p : tools_->Placing()) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 220, 0));
        painter.drawEllipse(ToWidget(p), 5, 5);
    }
    painter.setBrush(Qt::NoBrush);
    const auto& polygon = tools_->Polygon();
    if (!polygon.empty()) {
        painter.setPen(QPen(Qt::cyan, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The path stays open, with no line back to the first point while the polygon is being
        // placed.
        QPainterPath path(ToWidget(polygon[0]));
        for (std::size_t i = 1; i < polygon.size(); ++i) {
            path.lineTo(ToWidget(polygon[i]));
        }
        painter.drawPath(path);
    }
}

void PhotoCanvas::mousePressEvent(QMouseEvent* event) {
    if (tools_ == nullptr || event->button() != Qt::LeftButton || !RunGesture) {
        return;
    }
    pressed_ = true;
    const decorscene::PointD p = ToPhoto(event->position());
    // A corner is taken within 12 screen pixels.
    const double pick = 12 / ViewScale();
    // The pick distance is in photograph pixels: at a view scale of 0.5, 12 screen pixels become
    // 24. The point is captured by value, so the gesture does not depend on the event.
    RunGesture([this, p, pick] { tools_->Press(p, pick); });
    update();
}

void PhotoCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (tools_ != nullptr && pressed_) {
        tools_->Move(ToPhoto(event->position()));
        if (RunGesture) {
            // The move has already been made, so the function passed is empty; the receiver must
            // test it before calling.
            RunGesture({});  // the live grid and stroke
        }
        update();
    }
}

// Needs a press seen by this widget first. The release that ends a double click is ignored,
// because its second press arrives as a double click and leaves pressed_ false.
void PhotoCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (tools_ == nullptr || event->button() != Qt::LeftButton || !pressed_ || !RunGesture) {
        return;
    }
    pressed_ = false;
    const decorscene::PointD p = ToPhoto(event->position());
    RunGesture([this, p] { tools_->Release(p); });
    update();
}

// The first click has already gone through press and release, so a polygon point there is placed
// before Finish runs. The second click adds none, as this override does not call mousePressEvent.
void PhotoCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (tools_ != nullptr && event->button() == Qt::LeftButton && RunGesture) {
        RunGesture([this] { tools_->Finish(); });
    }
}

void PhotoCanvas::keyPressEvent(QKeyEvent* event) {
    if (tools_ != nullptr && RunGesture &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        RunGesture([this] { tools_->Finish(); });
    } else if (tools_ != nullptr && event->key() == Qt::Key_Escape) {
        tools_->Cancel();
        update();
    } else {
        // Keys not used here go to the base class, which lets the parent widget have them.
        QWidget::keyPressEvent(event);
    }
}
