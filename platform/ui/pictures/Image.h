#pragma once

#include <QWidget>
#include <functional>

#include "platform/graphics/Picture.h"
#include "platform/ui/Align.h"

// Shows a picture: at its own size, centred or from the top-left corner, or stretched to
// fill the view with nearest-neighbour sampling. It repaints whenever its picture changes.
// Stretched, it is scaled straight to the screen's pixels, however many a view pixel has
// (device pixel ratio): a picture larger than the view keeps its detail on a high-density
// screen. At its own size a picture pixel is a view pixel.
// The view draws only the picture; where the picture does not reach, the parent shows.
// It tells its owner of mouse buttons going down and up over it, and leaves the events to
// its parent as well.
class TImage : public QWidget {
    Q_OBJECT

  public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    TPicture& Picture() { return picture_; }

    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    TAlign Align() const { return WidgetAlign(*this); }
    void SetAlign(TAlign align) { AlignWidget(*this, align); }
    // Places the view by hand, relative to the parent's top-left corner.
    void SetBounds(int left, int top, int width, int height);

    // Where the picture lands in the view's coordinates (empty without a picture).
    QRect PictureRect() const;

    // Draws only the picture's columns left of column, leaving the rest to what lies under
    // the view (a second view over another picture shows one picture left of a divider and
    // the other right of it). Exact at any stretching and device pixel ratio: each screen
    // pixel shows a picture column left of column, or nothing. Negative (the default) draws
    // every column.
    int ColumnLimit() const { return columnLimit_; }
    void SetColumnLimit(int column);

    // A mouse button went down over the view, or came up after going down over it; x and y
    // are in the view's coordinates.
    using TMouseEvent = std::function<void(TImage& sender, Qt::MouseButton button, int x, int y)>;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TPicture picture_;
    bool center_ = false;
    bool stretch_ = false;
    int columnLimit_ = -1;
};
