#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "tools/decorscene/SceneManifest.h"

class StudioTools;

// The photograph as the studio shows it: the preview picture fitted into the widget, the
// surface's mask tinted over it, and what the tools have in progress (the box, the points,
// the polygon, the corners with the grid through them). It only draws and forwards the
// pointer, in the photograph's pixel coordinates, to the tools.
class PhotoCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit PhotoCanvas(QWidget* parent = nullptr);

    // The preview (a shrunk photograph, scale its pixels per photograph pixel).
    void SetPicture(const QImage& picture, double scale, int photoWidth, int photoHeight);
    // The mask tint at the preview's size, transparent where there is no mask: the surface
    // worked on, and under it the scene's other surfaces.
    void SetMaskTint(const QImage& tint);
    void SetOthersTint(const QImage& tint);
    // The grid drawn through the corners, in photograph pixels.
    void SetGrid(const std::vector<std::array<decorscene::PointD, 2>>& lines);
    void SetTools(StudioTools* tools) { tools_ = tools; }

    // Where a photograph point is on the widget, and back.
    QPointF ToWidget(decorscene::PointD p) const;
    decorscene::PointD ToPhoto(QPointF p) const;
    // Widget pixels per photograph pixel.
    double ViewScale() const;

    // Called with each gesture the tools took, to show its result (or report its error).
    std::function<void(const std::function<void()>& gesture)> RunGesture;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override { return {900, 650}; }

  private:
    QRectF Target() const;

    QImage picture_;
    QImage tint_;
    QImage othersTint_;
    double scale_ = 1;
    int photoWidth_ = 0;
    int photoHeight_ = 0;
    std::vector<std::array<decorscene::PointD, 2>> grid_;
    StudioTools* tools_ = nullptr;
    bool pressed_ = false;
};
