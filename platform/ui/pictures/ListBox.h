#pragma once

#include <QAbstractScrollArea>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/graphics/Bitmap.h"

// How a row is to be drawn.
enum TOwnerDrawStateFlag : unsigned {
    odSelected = 1u << 0,  // the selected row
    odFocused = 1u << 1,   // the row that has the keyboard focus
};
using TOwnerDrawState = unsigned;

class QHelpEvent;
class QPainter;

// A list of rows, each a text and an object the list box does not own, drawn by its owner
// in rows of fixed height laid out in columns: rows fill a column from top to bottom, as
// many as the height holds, before the next column begins, and a horizontal scroll bar
// appears when the columns overflow the width. The selection is a single row.
class TListBox : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit TListBox(QWidget* parent = nullptr);
    ~TListBox() override;

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // Columns that share the list box's width; at least 1.
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    // max(1, (width + columns - 3) div columns), following every resize.
    int ColumnWidth() const;
    // Rows in one column: as many as the client height holds, at least 1.
    int RowsPerColumn() const;

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    int Count() const { return static_cast<int>(rows_.size()); }
    // Appends a row; returns its index.
    int AddItem(const std::string& text, void* object);
    // EListError outside 0 .. Count - 1.
    const std::string& Items(int index) const;
    void* Objects(int index) const;
    void Clear();

    // The selected row, -1 for none. Setting it from code moves the highlight only: it
    // never calls OnClick. An index outside the rows selects none.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    // The first visible column, as scrolled.
    int FirstColumn() const;
    // The rectangle of a row in client coordinates, whether visible or not.
    TRect ItemRect(int index) const;
    // The row under a client point, or -1.
    int ItemAtPos(int x, int y) const;

    // The surface rows are drawn on, client-sized while painting.
    TCanvas& Canvas() { return surface_.Canvas(); }

    // Called when the user changes the selection with the mouse or the keyboard (a click
    // on the selected row counts, and so do Space and Enter, which choose the current row),
    // never when code sets it.
    std::function<void(TListBox& sender)> OnClick;
    // Draws one row. The canvas's brush is already set to the list box's colour, or to the
    // selection colour on the selected row; the focus rectangle is drawn afterwards. The
    // drawing is kept to the row's rectangle.
    std::function<void(TListBox& control, int index, const TRect& rect, TOwnerDrawState state)>
        OnDrawItem;
    // The tooltip of a row, asked for when the pointer rests on it; none when empty.
    std::function<std::string(TListBox& sender, int index)> OnItemHint;
    // What screen readers call a row (ListBoxAccessible.h); its text when unset or empty.
    std::function<std::string(TListBox& sender, int index)> OnItemName;

    // The name screen readers hear for a row: OnItemName's answer, or else its text.
    // EListError outside 0 .. Count - 1.
    std::string ItemName(int index);
    // Selects the row and calls OnClick, as the user's click on it does (also when it is
    // selected already); does nothing outside the rows.
    void ClickItem(int index);

  protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    struct Row {
        std::string text;
        void* object;
    };

    int ColumnCount() const;
    int VisibleColumns() const;
    void UpdateScrollBar();
    void MakeVisible(int index);
    // The row a navigation key leads to from the current one, or the current one.
    int KeyTarget(int key) const;
    void UserSelect(int index);
    void ShowItemHint(const QHelpEvent& event);
    // Draws one row; false when its handler failed.
    bool PaintRow(QPainter& painter, int index);
    void ReportDrawFailure(const std::exception& e);

    std::vector<Row> rows_;
    int itemHeight_ = 16;
    int columns_ = 1;
    int itemIndex_ = -1;
    TColor color_;
    TBitmap surface_;
    bool drawFailureReported_ = false;
    int wheelTurned_ = 0;  // wheel turn not yet scrolled: less than a step either way
};
