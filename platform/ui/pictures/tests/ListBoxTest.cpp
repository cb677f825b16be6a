/*
 * Exercises TListBox in a real window: how it lays rows out in columns, scrolls, selects, answers
 * tooltips and paints. The fixture shows a fresh box before each test; a test fills it with rows,
 * sends mouse, key or wheel events or calls its setters, then compares indices, rectangles or
 * pixels. Row rectangles, hit tests, mouse points and grabbed images share the viewport's
 * coordinates, so the result of one can be passed straight to another. Handlers record their calls
 * in locals of the test body, which are checked after the input or the paint.
 */
#include "platform/ui/pictures/ListBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/ui/ExceptionReport.h"
#include "platform/ui/SystemColors.h"
#include "testsupport/GrabbedPixel.h"
#include "testsupport/TooltipProbe.h"

namespace {

// The middle keeps a simulated click or hover well clear of the row's edges: a row at 0, 0 of 66 x
// 55 gives 33, 27.
QPoint Centre(const TRect& r) {
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// A picker as the kitchen demo lays it out: 524 x 132, rows 55 high, 8 columns.
class ListBoxTest : public testing::Test {
  protected:
    void SetUp() override {
        box.SetColumns(8);
        box.SetItemHeight(55);
        box.resize(524, 132);
        box.show();
        // A fatal failure here makes the framework skip the test body, so no test sends input to a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    // Row i is named "row" and its number and carries the address of objects[i], so count must not
    // pass the array's 32 elements. Numbering restarts at 0 on each call.
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            box.AddItem("row" + std::to_string(i), &objects[i]);
        }
    }

    QImage Grab() { return box.viewport()->grab().toImage(); }

    TListBox box;
    int objects[32] = {};
};

// The expected values fit the width less 2, divided by the columns, rounded up and never below 1.
// For 8 columns, 530 gives 528 / 8 = 66 exactly, while 531 gives 529 / 8 and so 67. A width of 2
// leaves 0, which becomes 1.
TEST_F(ListBoxTest, ColumnWidthFollowsTheWidth) {
    struct Case {
        int width, columns, expected;
    };
    const Case cases[] = {
        {524, 8, 66}, {532, 8, 67}, {531, 8, 67}, {530, 8, 66},
        {100, 1, 98}, {2, 1, 1},    {9, 8, 1},    {3, 3, 1},
    };
    for (const Case& c : cases) {
        box.SetColumns(c.columns);
        box.resize(c.width, 132);
        EXPECT_EQ(box.ColumnWidth(), c.expected) << c.width << " / " << c.columns;
    }
}

TEST_F(ListBoxTest, RowsFillAColumnFromTopToBottomBeforeTheNext) {
    AddRows(5);
    ASSERT_EQ(box.RowsPerColumn(), 2);  // 128 client pixels hold two rows of 55
    EXPECT_EQ(box.ItemRect(0), Bounds(0, 0, 66, 55));
    EXPECT_EQ(box.ItemRect(1), Bounds(0, 55, 66, 55));
    EXPECT_EQ(box.ItemRect(2), Bounds(66, 0, 66, 55));
    EXPECT_EQ(box.ItemRect(4), Bounds(132, 0, 66, 55));
    // x 70 falls in column 1 and y 60 in its second row, so the index is 1 x 2 + 1 = 3.
    EXPECT_EQ(box.ItemAtPos(70, 60), 3);
    // The last pixel of row 0, whose right and bottom edges, 66 and 55, already belong to its
    // neighbours.
    EXPECT_EQ(box.ItemAtPos(65, 54), 0);
    EXPECT_EQ(box.ItemAtPos(10, 115), -1);  // below the last row of a column
    // Column 3, second row would be index 7, but only 0 to 4 exist.
    EXPECT_EQ(box.ItemAtPos(200, 60), -1);  // past the last row
    EXPECT_EQ(box.ItemAtPos(-1, 10), -1);
}

TEST_F(ListBoxTest, ShowsAScrollBarOnlyWhenTheColumnsOverflow) {
    struct Case {
        int rows;
        bool overflow;
    };
    // The client area is 520 wide: seven whole columns of 66.
    const Case cases[] = {{0, false}, {9, false}, {14, false}, {15, true}, {17, true}, {20, true}};
    // One box goes through the cases in turn, so the bar must also stay away after Clear and come
    // back when needed. 14 rows make 7 columns and fit; the 15th starts an eighth.
    for (const Case& c : cases) {
        box.Clear();
        AddRows(c.rows);
        // Lets events queued by the changed rows run before the bar's visibility is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(box.horizontalScrollBar()->maximum() > 0, c.overflow) << c.rows;
        EXPECT_EQ(box.horizontalScrollBar()->isVisible(), c.overflow) << c.rows;
        // Two rows take 110 of the 128 client pixels, and the count must stay at 2 with the bar
        // shown, or the rows would reflow into more columns.
        EXPECT_EQ(box.RowsPerColumn(), 2) << c.rows;
    }
}

// Narrowing changes the column width: 262 / 8 rounded up is 33. Growing taller changes the rows
// per column: 296 client pixels hold five rows of 55, so row 6 moves to the second place of column
// 1.
TEST_F(ListBoxTest, ColumnsFollowAResize) {
    AddRows(20);
    box.resize(264, 132);
    EXPECT_EQ(box.ColumnWidth(), 33);
    EXPECT_EQ(box.ItemRect(2), Bounds(33, 0, 33, 55));
    box.resize(524, 300);
    EXPECT_EQ(box.RowsPerColumn(), 5);
    EXPECT_EQ(box.ItemRect(6), Bounds(66, 55, 66, 55));
}

TEST_F(ListBoxTest, ScrollingMovesTheColumns) {
    AddRows(20);
    // The bar counts in columns, not pixels: value 2 puts row 2 x 2 = 4 at the left edge.
    box.horizontalScrollBar()->setValue(2);
    EXPECT_EQ(box.FirstColumn(), 2);
    EXPECT_EQ(box.ItemRect(4), Bounds(0, 0, 66, 55));
    EXPECT_EQ(box.ItemAtPos(10, 10), 4);
}

TEST_F(ListBoxTest, TheWheelScrollsAColumnForEveryFullStepItTurns) {
    // Touchpads and fine wheels turn by less than a step (120) at a time; a sideways wheel
    // or a touchpad's sideways swipe turns x alone, and scrolls the columns just the same.
    struct Case {
        const char* what;
        std::vector<QPoint> deltas;  // (x, y)
        int column;                  // from column 2
    };
    // A negative delta moves to a later column. Parts of a step add up with their signs, so -60,
    // 60, -60 leaves -60 and no movement, while five small turns summing to -130 move one column.
    // When both axes turn, y alone counts.
    const Case cases[] = {
        {"one step down", {{0, -120}}, 3},
        {"two half steps", {{0, -60}, {0, -60}}, 3},
        {"four quarters and a bit", {{0, -30}, {0, -30}, {0, -30}, {0, -30}, {0, -10}}, 3},
        {"back and forth", {{0, -60}, {0, 60}, {0, -60}}, 2},
        {"up", {{0, 60}, {0, 60}}, 1},
        {"two steps at once", {{0, -240}}, 4},
        {"sideways one step", {{-120, 0}}, 3},
        {"sideways half steps", {{60, 0}, {60, 0}}, 1},
        {"sideways a part of a step", {{-119, 0}}, 2},
        {"down wins over sideways", {{120, -120}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new box for each case, because a part step left over from one case would otherwise
        // count towards the next. Its 32 rows make 16 columns, leaving room to scroll both ways
        // from column 2.
        TListBox fresh;
        fresh.SetColumns(8);
        fresh.SetItemHeight(55);
        fresh.resize(524, 132);
        for (int i = 0; i < 32; ++i) {
            fresh.AddItem("row", &objects[i]);
        }
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        fresh.horizontalScrollBar()->setValue(2);
        ASSERT_EQ(fresh.FirstColumn(), 2);
        for (const QPoint delta : c.deltas) {
            QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), delta, Qt::NoButton,
                              Qt::NoModifier, Qt::ScrollUpdate, false);
            QApplication::sendEvent(fresh.viewport(), &wheel);
        }
        EXPECT_EQ(fresh.FirstColumn(), c.column);
    }
}

TEST_F(ListBoxTest, ClickHandlerRunsOnlyForTheUsersChoices) {
    AddRows(20);
    std::vector<int> clicks;
    box.OnClick = [&clicks](TListBox& sender) { clicks.push_back(sender.ItemIndex()); };

    // Selecting from code changes the index but must not call the handler.
    box.SetItemIndex(3);
    EXPECT_EQ(box.ItemIndex(), 3);
    EXPECT_TRUE(clicks.empty());

    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, Centre(box.ItemRect(2)));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, Centre(box.ItemRect(2)));
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Right);
    // Clicking the selected row again still reports it. Down goes from 2 to 3, and Right jumps a
    // whole column of two rows, from 3 to 5.
    EXPECT_EQ(clicks, (std::vector<int>{2, 2, 3, 5}));

    clicks.clear();
    // Starts from the first row, so that Up and Home have nothing to change; none of the inputs
    // below may call the handler or move the selection.
    box.SetItemIndex(0);
    QTest::keyClick(&box, Qt::Key_Up);                                       // nowhere to go
    QTest::keyClick(&box, Qt::Key_Home);                                     // already there
    QTest::keyClick(&box, Qt::Key_A);                                        // not a navigation key
    QTest::keyClick(&box, Qt::Key_PageDown, Qt::ControlModifier);            // the window's key
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(10, 120));  // no row
    QTest::mouseClick(box.viewport(), Qt::RightButton, {}, Centre(box.ItemRect(1)));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(box.ItemIndex(), 0);
}

// The tooltip is asked for the row under the pointer, in the columns as scrolled; an empty
// answer, or a point on no row, shows none.
TEST_F(ListBoxTest, TooltipIsTheHintOfTheRowUnderThePointer) {
    AddRows(20);
    std::vector<int> asked;
    box.OnItemHint = [&asked](TListBox&, int index) {
        asked.push_back(index);
        return index == 5 ? std::string() : "hint " + std::to_string(index);
    };
    // Each rectangle is read at the moment of asking, since scrolling moves the rows under fixed
    // points.
    const auto tooltipAt = [this](QPoint at) { return TooltipAt(*box.viewport(), at); };
    EXPECT_EQ(tooltipAt(Centre(box.ItemRect(1))), "hint 1");
    EXPECT_EQ(tooltipAt(Centre(box.ItemRect(5))), "");
    EXPECT_EQ(tooltipAt(QPoint(10, 120)), "");  // below the rows of the first column
    box.SetItemIndex(19);                       // scrolls the last column into view
    EXPECT_EQ(tooltipAt(Centre(box.ItemRect(19))), "hint 19");
    // The point below the rows never reached the handler, while row 5 did and answered with an
    // empty text.
    EXPECT_EQ(asked, (std::vector<int>{1, 5, 19}));
    box.OnItemHint = nullptr;
    EXPECT_EQ(tooltipAt(Centre(box.ItemRect(19))), "");
}

TEST_F(ListBoxTest, KeyboardChoiceScrollsTheRowIntoView) {
    AddRows(20);
    std::vector<int> clicks;
    box.OnClick = [&clicks](TListBox& sender) { clicks.push_back(sender.ItemIndex()); };
    box.SetItemIndex(0);
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(clicks, std::vector<int>{19});
    EXPECT_GT(box.FirstColumn(), 0);
    // Row 19 lies in column 9, so without scrolling its left edge would be at 9 x 66 = 594, beyond
    // the viewport. The whole column must show, not just part of it.
    const TRect r = box.ItemRect(19);
    EXPECT_GE(r.Left, 0);
    EXPECT_LE(r.Right, box.viewport()->width());

    box.SetItemIndex(0);  // code also brings its row into view
    EXPECT_EQ(box.FirstColumn(), 0);
}

TEST_F(ListBoxTest, SelectionFromCodeOutsideTheRowsSelectsNone) {
    box.SetItemIndex(0);
    EXPECT_EQ(box.ItemIndex(), -1);  // no rows yet
    AddRows(3);
    box.SetItemIndex(2);
    EXPECT_EQ(box.ItemIndex(), 2);
    // One past the last row clears the earlier choice of row 2 instead of keeping it or clamping
    // to the end.
    box.SetItemIndex(3);
    EXPECT_EQ(box.ItemIndex(), -1);
    box.SetItemIndex(-5);
    EXPECT_EQ(box.ItemIndex(), -1);
}

TEST_F(ListBoxTest, RowsHoldTheirTextAndObject) {
    AddRows(3);
    EXPECT_EQ(box.Count(), 3);
    EXPECT_EQ(box.Items(2), "row2");
    EXPECT_EQ(box.Objects(1), &objects[1]);
    EXPECT_THROW(box.Items(3), EListError);
    EXPECT_THROW(box.Objects(-1), EListError);
    box.SetItemIndex(1);
    // Clear must drop the selection along with the rows, or the index would point at a row that no
    // longer exists.
    box.Clear();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(box.ItemIndex(), -1);
}

TEST_F(ListBoxTest, DrawHandlerGetsEachRowWithItsBrushSet) {
    AddRows(5);
    box.SetColor(RGB(1, 2, 3));
    box.SetItemIndex(1);
    struct Call {
        int index;
        TRect rect;
        TOwnerDrawState state;
        TColor brush;
    };
    std::vector<Call> calls;
    // Records the brush before changing it. As each call leaves its own colour behind, the later
    // checks also show that the box sets the brush anew for every row. The small square's colour
    // carries the index, tying pixels to the call that drew them.
    box.OnDrawItem = [&calls](TListBox& control, int index, const TRect& rect,
                              TOwnerDrawState state) {
        TCanvas& canvas = control.Canvas();
        calls.push_back({index, rect, state, canvas.Brush.Color});
        canvas.FillRect(rect);
        canvas.Brush.Color = RGB(200, 100, static_cast<std::uint8_t>(index));
        canvas.FillRect(Bounds(rect.Left + 4, rect.Top + 4, 10, 10));
    };
    const QImage image = Grab();

    ASSERT_EQ(calls.size(), 5u);
    for (const Call& call : calls) {
        SCOPED_TRACE(call.index);
        EXPECT_EQ(call.rect, box.ItemRect(call.index));
        const bool selected = call.index == 1;
        // Masked to the one bit, because whether the box has the focus is not settled here.
        EXPECT_EQ(call.state & odSelected, selected ? odSelected : 0u);
        EXPECT_EQ(call.brush, selected ? HighlightColor() : RGB(1, 2, 3));
        const TRect& r = call.rect;
        // The square starts 4 pixels in and is 10 wide, so it covers offsets 4 to 13; offsets 3
        // and 14 must still show the row's own brush.
        EXPECT_EQ(PixelAt(image, r.Left + 4, r.Top + 4),
                  RGB(200, 100, static_cast<std::uint8_t>(call.index)));
        EXPECT_EQ(PixelAt(image, r.Left + 13, r.Top + 13),
                  RGB(200, 100, static_cast<std::uint8_t>(call.index)));
        EXPECT_EQ(PixelAt(image, r.Left + 14, r.Top + 14), call.brush);
        EXPECT_EQ(PixelAt(image, r.Left + 3, r.Top + 3), call.brush);
    }
    EXPECT_EQ(PixelAt(image, 300, 10), RGB(1, 2, 3));  // no row there: the background
}

TEST_F(ListBoxTest, DrawingIsKeptToTheRowsRectangle) {
    AddRows(1);
    box.OnDrawItem = [](TListBox& control, int, const TRect& rect, TOwnerDrawState) {
        control.Canvas().Brush.Color = RGB(9, 9, 9);
        // Fills far past the 66 x 55 row on purpose. Pixel 65, 54 is the last inside; x 66 and y
        // 55 are the first outside and must keep the box's colour.
        control.Canvas().FillRect(Bounds(rect.Left, rect.Top, 200, 120));
    };
    const QImage image = Grab();
    EXPECT_EQ(PixelAt(image, 65, 54), RGB(9, 9, 9));
    EXPECT_EQ(PixelAt(image, 66, 10), box.Color());
    EXPECT_EQ(PixelAt(image, 10, 55), box.Color());
}

TEST_F(ListBoxTest, FocusRectangleIsDrawnOverTheHandlersDrawing) {
    AddRows(3);
    box.SetItemIndex(0);
    box.activateWindow();
    box.setFocus();
    // The focus rectangle needs real keyboard focus, which depends on the window being active, so
    // the test stops here if the platform does not grant it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    ASSERT_TRUE(box.hasFocus());
    std::vector<TOwnerDrawState> states;
    box.OnDrawItem = [&states](TListBox& control, int, const TRect& rect, TOwnerDrawState state) {
        states.push_back(state);
        control.Canvas().Brush.Color = RGB(0x10, 0x20, 0x30);
        control.Canvas().FillRect(rect);
    };
    const QImage image = Grab();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0], odSelected | odFocused);
    EXPECT_EQ(states[1], 0u);
    // Every other pixel of the row's edge is inverted; the inside stays as drawn.
    EXPECT_EQ(PixelAt(image, 0, 0), RGB(0xEF, 0xDF, 0xCF));
    EXPECT_EQ(PixelAt(image, 1, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(PixelAt(image, 65, 1), RGB(0xEF, 0xDF, 0xCF));
    EXPECT_EQ(PixelAt(image, 10, 54), RGB(0xEF, 0xDF, 0xCF));
    EXPECT_EQ(PixelAt(image, 10, 10), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(PixelAt(image, 10, 55 + 54), RGB(0x10, 0x20, 0x30));  // unfocused row

    box.clearFocus();
    EXPECT_EQ(PixelAt(Grab(), 0, 0), RGB(0x10, 0x20, 0x30));
}

TEST_F(ListBoxTest, AFailingRowIsReportedOnceAfterThePaint) {
    std::vector<std::string> reports;
    // The reporter is shared by the whole program and this one refers to a local, so the previous
    // one is put back at the end.
    const ExceptionReporter previous = SetExceptionReporter(
        [&reports](const std::string&, const std::string& text) { reports.push_back(text); });
    AddRows(2);
    bool fail = true;
    // Reads fail by reference, so the test can switch between failing and working paints without
    // replacing the handler.
    box.OnDrawItem = [&fail](TListBox& control, int, const TRect& rect, TOwnerDrawState) {
        if (fail) {
            throw Exception("Row cannot be drawn");
        }
        control.Canvas().FillRect(rect);
    };
    const QImage image = Grab();
    EXPECT_TRUE(reports.empty());                    // never from inside the paint
    EXPECT_EQ(PixelAt(image, 10, 10), box.Color());  // the failed row is left filled
    QCoreApplication::processEvents();
    Grab();
    QCoreApplication::processEvents();
    // Two failing rows over repeated paints give a single report, and its text gains a full stop
    // the thrown message lacks.
    EXPECT_EQ(reports, std::vector<std::string>{"Row cannot be drawn."});

    // A paint that succeeds ends the silence: the next failure counts as new and brings the second
    // report.
    fail = false;
    Grab();
    fail = true;
    Grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), 2u);
    SetExceptionReporter(previous);
}

}  // namespace
