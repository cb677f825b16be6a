/*
 * Lays rows out in columns, paints them through the owner's handler and turns mouse, keyboard and
 * wheel input into selection and scrolling. The scroll bar counts in columns and its value is the
 * first visible column, from which both ItemRect and ItemAtPos reckon. Whatever changes the row
 * count, the row height or the size must call UpdateScrollBar, since MakeVisible can scroll only
 * within the bar's range. User choices go through UserSelect, which calls OnClick; SetItemIndex
 * does not. Painting draws each row on an off-screen surface and copies just its rectangle to the
 * viewport.
 */
#include "platform/ui/pictures/ListBox.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/ui/ExceptionReport.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "platform/ui/pictures/ListBoxAccessible.h"

namespace {

// The frame of a list box: a sunken edge two pixels wide.
constexpr int kFrameWidth = 2;

// A dotted rectangle along the inside of rect that inverts every other pixel, so it shows
// on any background and drawing it twice removes it.
void DrawFocusRect(QImage& image, const QRect& rect) {
    const auto invert = [&image](int x, int y) {
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && (x + y) % 2 == 0) {
            auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            line[x] ^= kColorBits;
        }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        invert(x, rect.top());
        // In a rectangle one pixel high, top and bottom are the same line; inverting it twice
        // would erase it.
        if (rect.bottom() != rect.top()) {
            invert(x, rect.bottom());
        }
    }
    // The corners were done with the horizontal edges, so the sides leave out the first and last
    // line.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        invert(rect.left(), y);
        if (rect.right() != rect.left()) {
            invert(rect.right(), y);
        }
    }
}

// The keys that choose the current row, as a click on it does.
bool IsChoosingKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

}  // namespace

TListBox::TListBox(QWidget* parent) : QAbstractScrollArea(parent), color_(ButtonFaceColor()) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kFrameWidth);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // paintEvent fills the whole client area itself.
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(1);
    UpdateScrollBar();
    InstallListBoxAccessibility();
}

TListBox::~TListBox() = default;

void TListBox::SetItemHeight(int height) {
    // At least 1, because RowsPerColumn and ItemAtPos divide by it.
    itemHeight_ = std::max(1, height);
    UpdateScrollBar();
    viewport()->update();
}

void TListBox::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    UpdateScrollBar();
    viewport()->update();
}

int TListBox::ColumnWidth() const {
    // Measured on the whole widget, frame included: a box 200 wide with 3 columns gives (200 + 3 -
    // 3) / 3 = 66.
    return std::max(1, (width() + columns_ - 3) / columns_);
}

int TListBox::RowsPerColumn() const {
    return std::max(1, viewport()->height() / itemHeight_);
}

void TListBox::SetColor(TColor color) {
    color_ = color & kColorBits;
    viewport()->update();
}

int TListBox::AddItem(const std::string& text, void* object) {
    rows_.push_back({text, object});
    UpdateScrollBar();
    viewport()->update();
    return Count() - 1;
}

const std::string& TListBox::Items(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError(index);
    }
    return rows_[static_cast<std::size_t>(index)].text;
}

void* TListBox::Objects(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError(index);
    }
    return rows_[static_cast<std::size_t>(index)].object;
}

void TListBox::Clear() {
    rows_.clear();
    itemIndex_ = -1;
    UpdateScrollBar();
    viewport()->update();
}

void TListBox::SetItemIndex(int index) {
    const int previous = itemIndex_;
    itemIndex_ = index >= 0 && index < Count() ? index : -1;
    MakeVisible(itemIndex_);
    viewport()->update();
    // Setting the same row again still scrolls it into view, but is not announced as a change.
    if (itemIndex_ != previous) {
        NotifyListBoxCurrentRow(*this);
    }
}

std::string TListBox::ItemName(int index) {
    // Looked up first, so that a bad index throws before the handler is asked.
    const std::string& text = Items(index);
    std::string name = OnItemName ? OnItemName(*this, index) : std::string();
    return name.empty() ? text : name;
}

void TListBox::ClickItem(int index) {
    if (index >= 0 && index < Count()) {
        UserSelect(index);
    }
}

int TListBox::FirstColumn() const {
    return horizontalScrollBar()->value();
}

TRect TListBox::ItemRect(int index) const {
    const int rows = RowsPerColumn();
    // Relative to the first visible column, so a row scrolled off to the left gets a negative left
    // edge. With 10 rows per column and the view scrolled to column 2, row 32 lies in the second
    // visible column, third from the top.
    const int column = index / rows - FirstColumn();
    const int row = index % rows;
    return Bounds(column * ColumnWidth(), row * itemHeight_, ColumnWidth(), itemHeight_);
}

int TListBox::ItemAtPos(int x, int y) const {
    if (x < 0 || y < 0) {
        return -1;
    }
    const int row = y / itemHeight_;
    // The strip below the last full row belongs to no row; without this test it would hit a row at
    // the top of the next column.
    if (row >= RowsPerColumn()) {
        return -1;
    }
    const int column = x / ColumnWidth() + FirstColumn();
    // The inverse of ItemRect. With rows 16 high, columns 50 wide, 10 rows per column and first
    // column 2, the point (60, 40) gives row 2 of column 1 + 2 = 3, index 32. The wide type keeps
    // a point far to the right from overflowing.
    const long long index = static_cast<long long>(column) * RowsPerColumn() + row;
    return index < Count() ? static_cast<int>(index) : -1;
}

int TListBox::ColumnCount() const {
    const int rows = RowsPerColumn();
    // Rounds up: 21 rows at 10 per column need 3 columns, and an empty list needs none.
    return (Count() + rows - 1) / rows;
}

int TListBox::VisibleColumns() const {
    // Counts whole columns only, but at least one, so that paging moves even when the box is
    // narrower than a column.
    return std::max(1, viewport()->width() / ColumnWidth());
}

void TListBox::UpdateScrollBar() {
    QScrollBar* bar = horizontalScrollBar();
    // The last position shows the last columns at the right: 7 columns with 3 visible give a range
    // of 0 to 4.
    bar->setRange(0, std::max(0, ColumnCount() - VisibleColumns()));
    bar->setPageStep(VisibleColumns());
}

void TListBox::MakeVisible(int index) {
    if (index < 0) {
        return;
    }
    const int column = index / RowsPerColumn();
    if (column < FirstColumn()) {
        horizontalScrollBar()->setValue(column);
    } else if (column >= FirstColumn() + VisibleColumns()) {
        // Scrolls just far enough to make the column the last whole one in view: column 5 with 3
        // visible makes 3 the first.
        horizontalScrollBar()->setValue(column - VisibleColumns() + 1);
    }
}

int TListBox::KeyTarget(int key) const {
    // With no selection, keys count from row 0, but Down and Right then lead to row 0 itself
    // instead of past it.
    const int current = std::max(itemIndex_, 0);
    const int rows = RowsPerColumn();
    int target = current;
    switch (key) {
        case Qt::Key_Up:
            target = current - 1;
            break;
        case Qt::Key_Down:
            target = itemIndex_ < 0 ? 0 : current + 1;
            break;
        case Qt::Key_Left:
            target = current - rows;
            break;
        case Qt::Key_Right:
            target = itemIndex_ < 0 ? 0 : current + rows;
            break;
        case Qt::Key_PageUp:
            target = current - rows * VisibleColumns();
            break;
        case Qt::Key_PageDown:
            target = current + rows * VisibleColumns();
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = Count() - 1;
            break;
        default:
            break;
    }
    // Steps beyond either end stop at the first or last row. The list must not be empty, or the
    // upper bound would fall below the lower; keyPressEvent checks this.
    return std::clamp(target, 0, Count() - 1);
}

void TListBox::UserSelect(int index) {
    const int previous = itemIndex_;
    itemIndex_ = index;
    MakeVisible(index);
    viewport()->update();
    // Choosing the selected row again is no change to announce, yet OnClick below still runs. It
    // comes last, so the handler finds the selection and scroll position already updated.
    if (itemIndex_ != previous) {
        NotifyListBoxCurrentRow(*this);
    }
    if (OnClick) {
        OnClick(*this);
    }
}

bool TListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        ShowItemHint(static_cast<const QHelpEvent&>(*event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TListBox::ShowItemHint(const QHelpEvent& event) {
    const int index = ItemAtPos(event.pos().x(), event.pos().y());
    const std::string hint = index >= 0 && OnItemHint ? OnItemHint(*this, index) : std::string();
    if (hint.empty()) {
        QToolTip::hideText();
        return;
    }
    // Tied to the row's rectangle, so moving to the next row asks again.
    const TRect r = ItemRect(index);
    QToolTip::showText(event.globalPos(), QString::fromStdString(hint), viewport(),
                       QRect(r.Left, r.Top, r.Width(), r.Height()));
}

void TListBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The new size can change both the rows per column and the visible columns, and so the bar's
    // range.
    UpdateScrollBar();
    viewport()->update();
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const int index = ItemAtPos(at.x(), at.y());
    if (index >= 0) {
        UserSelect(index);
    }
    event->accept();
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    // The choice was made on the press.
    event->accept();
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    // With a modifier the key belongs to the window (Ctrl+Tab turns a page).
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && IsChoosingKey(event->key()) && Count() > 0) {
        // With no row selected the first row is the current one, as for the arrow keys.
        ClickItem(std::max(itemIndex_, 0));
        event->accept();
        return;
    }
    if (!plain || !IsNavigationKey(event->key()) || Count() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int target = KeyTarget(event->key());
    // A key that leads nowhere, such as Down on the last row, does not call OnClick, unlike Space
    // or Enter on the current row. It is accepted all the same, so it does not reach the parent.
    if (target != itemIndex_) {
        UserSelect(target);
    }
    event->accept();
}

void TListBox::wheelEvent(QWheelEvent* event) {
    // Touchpads and fine wheels send parts of a step (120 eighths of a degree): they add
    // up, and each whole step scrolls a column.
    constexpr int kStep = QWheelEvent::DefaultDeltasPerStep;
    const QPoint delta = event->angleDelta();
    wheelTurned_ += delta.y() != 0 ? delta.y() : delta.x();
    // Division truncates toward zero, so both directions behave alike: three turns of 50 make 150,
    // which scrolls one column and keeps 30; -150 scrolls one the other way and keeps -30. A
    // positive turn moves towards the first column.
    const int steps = wheelTurned_ / kStep;
    wheelTurned_ -= steps * kStep;
    if (steps != 0) {
        horizontalScrollBar()->setValue(FirstColumn() - steps);
    }
    event->accept();
}

void TListBox::scrollContentsBy(int, int) {
    // No pixels are shifted: the rows' rectangles follow the bar's value, so repainting moves
    // them.
    viewport()->update();
}

void TListBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus rectangle depends on hasFocus, so gaining focus needs a repaint.
    viewport()->update();
    NotifyListBoxFocusedRow(*this);
}

void TListBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TListBox::paintEvent(QPaintEvent*) {
    const QSize size = viewport()->size();
    if (size.isEmpty()) {
        return;
    }
    surface_.SetSizeForOverwrite(size.width(), size.height());
    QPainter painter(viewport());
    painter.fillRect(QRect(QPoint(0, 0), size), ToQColor(color_));
    const int rows = RowsPerColumn();
    const int first = FirstColumn() * rows;
    // One more than the whole columns that fit, for the column cut off at the right edge.
    const int shownColumns = size.width() / ColumnWidth() + 1;
    const int last = std::min(Count(), first + shownColumns * rows);
    bool allDrawn = true;
    for (int index = first; index < last; ++index) {
        // PaintRow stands on the left of the && so that the rows after a failed one are still
        // drawn.
        allDrawn = PaintRow(painter, index) && allDrawn;
    }
    if (allDrawn) {
        drawFailureReported_ = false;
    }
}

bool TListBox::PaintRow(QPainter& painter, int index) {
    const TRect rect = ItemRect(index);
    TOwnerDrawState state = 0;
    if (index == itemIndex_) {
        state |= odSelected;
        if (hasFocus()) {
            state |= odFocused;
        }
    }
    TCanvas& canvas = surface_.Canvas();
    canvas.Brush.Color = (state & odSelected) != 0 ? HighlightColor() : color_;
    // The surface holds what the last paint left there; a row starts from its background,
    // which is also what a row whose handler fails shows.
    canvas.FillRect(rect);
    bool drawn = true;
    try {
        if (OnDrawItem) {
            OnDrawItem(*this, index, rect, state);
        }
    } catch (const std::exception& e) {
        drawn = false;
        ReportDrawFailure(e);
    }
    // Only the row's own rectangle reaches the screen: whatever the handler drew beyond it
    // is dropped.
    const TRect shown{std::max(rect.Left, 0), std::max(rect.Top, 0),
                      std::min(rect.Right, surface_.Width()),
                      std::min(rect.Bottom, surface_.Height())};
    QImage image = ToQImage(surface_, shown);
    // Nothing of the row is inside the client area, as when the extra column starts exactly at the
    // right edge: 196 wide with columns of 98.
    if (image.isNull()) {
        return drawn;
    }
    if ((state & odFocused) != 0) {
        // Shifted into the image's coordinates, which begin at the clipped corner. The full row
        // size is kept, so edges outside the view are skipped instead of being drawn along the
        // cut.
        DrawFocusRect(image, QRect(rect.Left - shown.Left, rect.Top - shown.Top, rect.Width(),
                                   rect.Height()));
    }
    painter.drawImage(shown.Left, shown.Top, image);
    return drawn;
}

void TListBox::ReportDrawFailure(const std::exception& e) {
    // A row that cannot be drawn fails again on every repaint, and the report box itself
    // causes repaints: report once until the rows draw again, and never from inside the
    // paint event.
    if (drawFailureReported_) {
        return;
    }
    drawFailureReported_ = true;
    // The text is copied because the exception is gone by the time the queued call runs. With the
    // list box as context, Qt drops the call if the box is destroyed first.
    QMetaObject::invokeMethod(
        this, [message = std::string(e.what())] { ReportException(Exception(message)); },
        Qt::QueuedConnection);
}
