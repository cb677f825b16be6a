/*
 * Checks a set of form controls by what a user or calling code can observe: page order, clicks,
 * captions, geometry and drawn pixels. The tests share no state; each builds its own controls,
 * sets them up, then shows, clicks or grabs them. InkSpan reduces a grabbed picture to the columns
 * that hold text, which lets the memo test measure alignment without knowing the font's exact
 * widths.
 */
#include <gtest/gtest.h>

#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"

namespace {

TEST(PageControl, KeepsItsPagesInOrderWithTheTabsAtTheBottom) {
    TPageControl control;
    control.resize(300, 160);
    auto* first = new TTabSheet(control, "Cabinet");
    auto* second = new TTabSheet(control, "Countertop");
    auto* third = new TTabSheet(control, "Floor");
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));

    EXPECT_EQ(control.tabPosition(), QTabWidget::South);
    EXPECT_GT(control.tabBar()->geometry().top(), first->geometry().bottom());
    ASSERT_EQ(control.PageCount(), 3);
    EXPECT_EQ(control.Pages(0), first);
    EXPECT_EQ(control.Pages(2), third);
    EXPECT_EQ(second->PageIndex(), 1);
    EXPECT_EQ(second->Caption(), "Countertop");
    EXPECT_THROW(control.Pages(3), EListError);

    control.SetActivePage(third);
    EXPECT_EQ(control.ActivePage(), third);
    control.SetActivePage(first);
    EXPECT_EQ(control.ActivePage(), first);
    // Switching must really swap the visible page, not just the one that is reported as active.
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(third->isVisible());

    TPageControl other;
    auto* stranger = new TTabSheet(other, "Elsewhere");
    control.SetActivePage(stranger);  // not one of its pages: nothing changes
    control.SetActivePage(nullptr);
    EXPECT_EQ(control.ActivePage(), first);
}

TEST(CheckBox, OnlyTheUsersClickRunsTheHandler) {
    TCheckBox box;
    box.SetCaption("Original size");
    box.resize(120, 20);
    std::vector<bool> clicks;
    box.OnClick = [&clicks](TCheckBox& sender) { clicks.push_back(sender.Checked()); };
    // Both changes from code must stay silent. They end unchecked, so the two clicks below report
    // true and then false: the handler sees the state after the change.
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_TRUE(clicks.empty());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
    EXPECT_EQ(box.Caption(), "Original size");
}

TEST(BitBtn, ClickRunsTheHandlerAndTheGlyphHasADisabledPicture) {
    TBitBtn button;
    button.SetCaption("Reset scene");
    button.SetBounds(4, 101, 106, 25);
    QPixmap normal(18, 18);
    normal.fill(Qt::blue);
    QPixmap disabled(18, 18);
    disabled.fill(Qt::gray);
    button.SetGlyph(normal, disabled);
    int clicks = 0;
    button.OnClick = [&clicks](TBitBtn&) { ++clicks; };
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.geometry(), QRect(4, 101, 106, 25));
    EXPECT_EQ(button.iconSize(), QSize(18, 18));
    // Qt derives a greyed picture itself when an icon has none for the disabled mode. The exact
    // grey at the centre shows that the picture passed in is used instead.
    const QImage shownDisabled = button.icon().pixmap(QSize(18, 18), QIcon::Disabled).toImage();
    EXPECT_EQ(shownDisabled.pixelColor(9, 9), QColor(Qt::gray));
    EXPECT_EQ(button.Caption(), "Reset scene");
}

// The leftmost and rightmost columns of a picture that hold a pixel other than white.
std::pair<int, int> InkSpan(const QImage& image) {
    // The two start out crossed: a picture without ink answers {width, -1}, left beyond right,
    // which the memo test's ASSERT_LT catches.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST(Memo, KeepsItsLinesWhereItsAlignmentPutsThem) {
    TMemo memo;
    memo.resize(103, 23);
    // A border or a background other than white would count as ink in InkSpan and hide where the
    // text lies.
    memo.SetBorder(false);
    memo.SetColor(clWhite);
    memo.SetAlignment(TAlignment::Center);
    memo.SetLines({"Orbelle"});
    EXPECT_EQ(memo.Lines(), std::vector<std::string>{"Orbelle"});
    EXPECT_EQ(memo.Alignment(), TAlignment::Center);
    const auto [left, right] = InkSpan(memo.grab().toImage());
    ASSERT_LT(left, right);
    // The middle of the ink should fall near 51.5; the 3 pixels allow for uneven space around the
    // letters. The check on left rules out text that starts at the edge.
    EXPECT_NEAR((left + right) / 2.0, 103 / 2.0, 3.0);
    EXPECT_GT(left, 10);

    memo.SetAlignment(TAlignment::LeftJustify);
    EXPECT_LT(InkSpan(memo.grab().toImage()).first, 8);

    memo.SetLines({"a", "b"});
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"a", "b"}));
}

TEST(Form, KeepsItsClientSizeAndOpensCentredOnTheScreen) {
    TForm form;
    form.SetCaption("A window");
    form.SetClientSize(200, 120);
    form.SetCenteredOnScreen(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.size(), QSize(200, 120));
    // Equal limits keep the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const QRect screen = form.screen()->availableGeometry();
    // The window is measured with its frame, against the screen area that panels and taskbars
    // leave free. Halving odd sizes may put the centre off by one pixel.
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form.frameGeometry().center().y() - screen.center().y()), 1);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form.Caption(), "A window");
    form.Close();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
