#include "platform/ui/pictures/ListBoxAccessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/pictures/ListBox.h"
#include "testsupport/ChoosingKeys.h"

// The list box as screen readers see it, asked in-process through QAccessible as an
// accessibility bridge would ask; the events it sends are caught by an update handler.
namespace {

QPoint Centre(const TRect& r) {
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

struct SentEvent {
    QAccessible::Event type;
    int child;
    friend bool operator==(const SentEvent&, const SentEvent&) = default;
};

// A picker as the kitchen demo lays it out (524 x 132, rows 55 high, 8 columns: two rows
// a column, seven columns in view) with 20 rows, named "finish N" except row 4, which
// keeps its text.
class ListBoxAccessibleTest : public testing::Test {
  protected:
    void SetUp() override {
        box.SetColumns(8);
        box.SetItemHeight(55);
        box.resize(524, 132);
        box.setAccessibleName("Cabinet fronts");
        for (int i = 0; i < 20; ++i) {
            box.AddItem("c" + std::to_string(i), nullptr);
        }
        box.OnItemName = [](TListBox&, int index) {
            return index == 4 ? std::string() : "finish " + std::to_string(index);
        };
        box.OnClick = [this](TListBox& sender) { clicks.push_back(sender.ItemIndex()); };
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        previousListener_ = SetListBoxEventListener([this](const QAccessibleEvent& event) {
            EXPECT_EQ(event.object(), &box);
            // What a bridge would read on hearing it: the row's interface.
            QAccessibleInterface* row = const_cast<QAccessibleEvent&>(event).accessibleInterface();
            EXPECT_EQ(row, List()->child(event.child()));
            events.push_back({event.type(), event.child()});
        });
    }

    void TearDown() override { SetListBoxEventListener(previousListener_); }

    QAccessibleInterface* List() { return QAccessible::queryAccessibleInterface(&box); }
    QAccessibleInterface* Row(int index) { return List()->child(index); }

    TListBox box;
    std::vector<int> clicks;
    std::vector<SentEvent> events;

  private:
    ListBoxEventListener previousListener_;
};

TEST_F(ListBoxAccessibleTest, EveryRowIsAListItemNamedAndPlacedAsShown) {
    QAccessibleInterface* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Cabinet fronts");
    ASSERT_EQ(list->childCount(), 20);
    EXPECT_EQ(list->child(-1), nullptr);
    EXPECT_EQ(list->child(20), nullptr);
    box.SetItemIndex(19);  // scrolls: the rects follow the columns as shown
    for (int i = 0; i < 20; ++i) {
        QAccessibleInterface* row = list->child(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_TRUE(row->isValid());
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        const QString name = i == 4 ? "c4" : QString("finish %1").arg(i);
        EXPECT_EQ(row->text(QAccessible::Name), name);
        EXPECT_EQ(row->parent(), list);
        EXPECT_EQ(list->indexOfChild(row), i);
        EXPECT_EQ(list->child(i), row) << "the same interface each time";
        const TRect r = box.ItemRect(i);
        const QRect onScreen(box.viewport()->mapToGlobal(QPoint(r.Left, r.Top)),
                             QSize(r.Width(), r.Height()));
        EXPECT_EQ(row->rect(), onScreen) << i;
        EXPECT_EQ(row->state().offscreen, r.Right <= 0) << i;
        if (r.Right > 0) {
            const QPoint centre = box.viewport()->mapToGlobal(Centre(r));
            EXPECT_EQ(list->childAt(centre.x(), centre.y()), row) << i;
        }
    }
}

TEST_F(ListBoxAccessibleTest, SelectedAndFocusedFollowTheCurrentRow) {
    box.clearFocus();
    box.SetItemIndex(3);
    EXPECT_TRUE(Row(3)->state().selected);
    EXPECT_TRUE(Row(3)->state().selectable);
    EXPECT_FALSE(Row(2)->state().selected);
    EXPECT_FALSE(Row(3)->state().focused);  // the list box has no focus yet
    EXPECT_EQ(List()->focusChild(), nullptr);

    box.setFocus();
    EXPECT_TRUE(Row(3)->state().focused);
    EXPECT_EQ(List()->focusChild(), Row(3));
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_FALSE(Row(3)->state().selected);
    EXPECT_TRUE(Row(4)->state().selected);
    EXPECT_TRUE(Row(4)->state().focused);
    EXPECT_EQ(List()->focusChild(), Row(4));
}

TEST_F(ListBoxAccessibleTest, ACurrentRowChangeIsAnnounced) {
    box.clearFocus();
    events.clear();
    box.SetItemIndex(3);  // from code, without focus: selection only
    EXPECT_EQ(events, (std::vector<SentEvent>{{QAccessible::Selection, 3}}));
    events.clear();
    box.SetItemIndex(3);  // no change, nothing to tell
    EXPECT_TRUE(events.empty());

    box.setFocus();  // coming into the list box names its current row
    EXPECT_EQ(events, (std::vector<SentEvent>{{QAccessible::Focus, 3}}));
    events.clear();
    QTest::keyClick(&box, Qt::Key_Right);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, Centre(box.ItemRect(0)));
    EXPECT_EQ(events, (std::vector<SentEvent>{{QAccessible::Selection, 5},
                                              {QAccessible::Focus, 5},
                                              {QAccessible::Selection, 0},
                                              {QAccessible::Focus, 0}}));
    events.clear();
    box.SetItemIndex(-1);  // none selected: nothing to name
    EXPECT_TRUE(events.empty());
}

TEST_F(ListBoxAccessibleTest, RowsGoneAreInvalidAndNewRowsAreNamedAfresh) {
    QAccessibleInterface* row = Row(7);
    box.Clear();
    EXPECT_EQ(List()->childCount(), 0);
    EXPECT_FALSE(row->isValid());
    EXPECT_TRUE(row->state().invalid);
    EXPECT_EQ(row->text(QAccessible::Name), "");
    EXPECT_EQ(List()->indexOfChild(row), -1);

    box.OnItemName = nullptr;  // the text stands in
    for (int i = 0; i < 8; ++i) {
        box.AddItem("t" + std::to_string(i), nullptr);
    }
    EXPECT_TRUE(row->isValid());
    EXPECT_EQ(row->text(QAccessible::Name), "t7");
}

TEST_F(ListBoxAccessibleTest, PressActionChoosesTheRowAsAClickDoes) {
    QAccessibleActionInterface* action = Row(6)->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    action->doAction(QAccessibleActionInterface::pressAction());  // chosen again, as a click
    Row(2)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(clicks, (std::vector<int>{6, 6}));
    EXPECT_EQ(box.ItemIndex(), 6);
}

// Space and Enter choose the current row, recorded as a click on it; with no row selected
// the first row is current, as for the arrow keys.
TEST_F(ListBoxAccessibleTest, SpaceAndEnterChooseTheCurrentRow) {
    box.setFocus();
    for (const ChoosingKey& c : kChoosingKeys) {
        clicks.clear();
        box.SetItemIndex(-1);
        QTest::keyClick(&box, c.key, c.modifiers);
        box.SetItemIndex(9);
        QTest::keyClick(&box, c.key, c.modifiers);
        QTest::keyClick(&box, c.key, c.modifiers | Qt::ControlModifier);  // the window's
        EXPECT_EQ(clicks, (std::vector<int>{0, 9})) << c.key;
        EXPECT_EQ(box.ItemIndex(), 9);
    }

    clicks.clear();
    box.Clear();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
