/*
 * Compares two designs by laying a kept picture of A over the live view, which goes on showing B.
 * DesignCompare holds the divider in picture columns; mouse events filtered from the view and keys
 * from the bar both end in SetDivider, which passes the value to the overlay and then has the mark
 * placed. The mark needs the view's current zoom and position, so it is worked out again whenever
 * the view is resized, moved or given another parent. Begin must come first: until then the filter
 * and the bar's keys do nothing.
 */
#include "decorview/DesignCompare.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <algorithm>

#include "decorview/SplitDivider.h"
#include "platform/ui/pictures/Image.h"

// A's picture over the view, drawn by the picture view's own code at the view's zoom as it
// is when painting, only left of the divider; the rest lets the view through.
class SplitOverlay : public TImage {
  public:
    // Being a child of the view, the overlay moves with it; being transparent to the mouse, it
    // lets presses reach the view, where DesignCompare filters them.
    explicit SplitOverlay(TImage& view) : TImage(&view), view_(view) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    int Divider() const { return ColumnLimit(); }
    void SetDivider(int divider) { SetColumnLimit(divider); }

    // Taken from the view, whose zoom this picture follows only as it paints.
    int SplitColumn() {
        return SplitViewColumn(Divider(), Picture().Width(), view_.PictureRect(), view_.Stretch());
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        // Stretch and centring are copied before the base class paints, so A is drawn with the
        // same placement as B beneath it.
        if (Stretch() != view_.Stretch()) {
            SetStretch(view_.Stretch());
        }
        if (Center() != view_.Center()) {
            SetCenter(view_.Center());
        }
        TImage::paintEvent(event);
    }

  private:
    TImage& view_;
};

// ---- the bar

CompareBar::CompareBar(QWidget* parent)
    : QWidget(parent), labelA_(new QLabel(this)), labelB_(new QLabel(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Comparison divider"));
    labelA_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelB_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setToolTip(
        tr("Drag the divider on the picture, or move it with the arrow keys, Home and "
           "End; Esc ends the comparison"));
    hide();
}

void CompareBar::SetMark(int x) {
    // The last column kept is width() - 1: in a bar 300 wide, 299 is marked, while 300 becomes -1
    // and paintEvent draws nothing.
    mark_ = x >= 0 && x < width() ? x : -1;
    update();
}

void CompareBar::resizeEvent(QResizeEvent*) {
    constexpr int kMargin = 4;
    // The labels never overlap: at width 200 each is 96 wide, A from 4 and B from 100.
    const int half = width() / 2 - kMargin;
    labelA_->setGeometry(kMargin, 0, half, height());
    labelB_->setGeometry(width() - kMargin - half, 0, half, height());
}

void CompareBar::paintEvent(QPaintEvent*) {
    if (mark_ < 0) {
        return;
    }
    QPainter painter(this);
    const QColor colour = palette().color(hasFocus() ? QPalette::Highlight : QPalette::WindowText);
    painter.setPen(colour);
    painter.setBrush(colour);
    // A triangle pointing up at the split, on a line down the bar.
    constexpr int kHalfBase = 5;
    painter.drawPolygon(
        QPolygon({QPoint(mark_, 0), QPoint(mark_ - kHalfBase, 7), QPoint(mark_ + kHalfBase, 7)}));
    painter.drawLine(mark_, 0, mark_, height() - 1);
}

void CompareBar::keyPressEvent(QKeyEvent* event) {
    // A key with a modifier, or one OnKey refuses, goes to QWidget, which leaves it to the parent
    // widget.
    if (event->modifiers() == Qt::NoModifier && OnKey && OnKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- the comparison

DesignCompare::DesignCompare(TImage& view, QWidget& barParent)
    : QObject(&barParent),
      view_(view),
      overlay_(new SplitOverlay(view)),
      bar_(new CompareBar(&barParent)) {
    view_.installEventFilter(this);
    bar_->OnKey = [this](int key) {
        // An empty result means the key does not move the divider. A key that does counts as used
        // even at the end of the range, where SetDivider changes nothing.
        const std::optional<int> moved =
            DividerAfterKey(divider_, key, overlay_->Picture().Width());
        if (!active_ || !moved) {
            return false;
        }
        SetDivider(*moved);
        return true;
    };
}

void DesignCompare::Begin(const TBitmap& a, const std::string& codeA, const std::string& codeB) {
    overlay_->Picture().Bitmap().Assign(&a);
    overlay_->setGeometry(view_.rect());
    // Set directly, not through SetDivider, which returns early when the value is unchanged; a
    // width of 641 gives 320.
    divider_ = a.Width() / 2;
    overlay_->SetDivider(divider_);
    // PlaceMark does nothing while this is false, so it is set before the call at the end.
    active_ = true;
    dragging_ = false;
    bar_->LabelA().setText(tr("A: %1").arg(QString::fromStdString(codeA)));
    SetCodeB(codeB);
    overlay_->show();
    overlay_->raise();
    overlay_->update();
    bar_->show();
    PlaceMark();
}

void DesignCompare::End() {
    active_ = false;
    dragging_ = false;
    overlay_->hide();
    overlay_->Picture().Clear();
    bar_->hide();
}

void DesignCompare::SetCodeB(const std::string& code) {
    bar_->LabelB().setText(tr("B: %1").arg(QString::fromStdString(code)));
}

void DesignCompare::SetDivider(int divider) {
    // Both ends are allowed: with a picture 640 wide, 0 shows B alone and 640 shows A alone.
    divider = std::clamp(divider, 0, overlay_->Picture().Width());
    if (divider == divider_) {
        return;
    }
    divider_ = divider;
    overlay_->SetDivider(divider);
    PlaceMark();
}

int DesignCompare::SplitColumn() {
    return overlay_->SplitColumn();
}

void DesignCompare::PlaceMark() {
    if (!active_) {
        return;
    }
    // The split's column, clipped to what a scroll area shows of the view.
    QWidget* shownBy = view_.parentWidget();
    int x = SplitColumn();
    if (shownBy != nullptr) {
        const int left = view_.mapFrom(shownBy, QPoint(0, 0)).x();
        // With the view scrolled 150 pixels to the right in an area 400 wide, left is 150 and x is
        // kept within 150 to 549, so a split out of sight is marked at the nearer edge.
        x = std::clamp(x, left, left + shownBy->width() - 1);
    }
    QWidget* window = view_.window();
    // View and bar need not be parent and child, so the column goes up to their common window and
    // down again; both must be in that window.
    bar_->SetMark(bar_->mapFrom(window, view_.mapTo(window, QPoint(x, 0))).x());
}

bool DesignCompare::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &view_ || !active_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt reports no button on a mouse move, so a move counts as left only during a drag
            // begun by a press.
            const bool left = mouse->button() == Qt::LeftButton ||
                              (event->type() == QEvent::MouseMove && dragging_);
            if (!left) {
                // Returning false lets the view handle other buttons as usual; returning true
                // below keeps the event from it.
                return false;
            }
            if (event->type() == QEvent::MouseButtonRelease) {
                dragging_ = false;
                return true;
            }
            dragging_ = true;
            bar_->setFocus(Qt::MouseFocusReason);
            // The mouse can leave the view during a drag; SetDivider clamps whatever column
            // results.
            SetDivider(DividerAtViewColumn(mouse->position().toPoint().x(),
                                           overlay_->Picture().Width(), view_.PictureRect(),
                                           view_.Stretch()));
            return true;
        }
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::ParentChange:
            overlay_->setGeometry(view_.rect());
            // The zoom sets the view's stretching after its size: the mark follows once both
            // are in place.
            QTimer::singleShot(0, this, [this] { PlaceMark(); });
            return false;
        default:
            return false;
    }
}
