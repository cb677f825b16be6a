// The window as a screen reader and a keyboard user meet it: the accessibility tree, asked
// in-process through QAccessible as a bridge would ask it, names every finish of every
// picker and describes the design on show; Space and Enter choose a picker's current row.

#include <QAccessible>
#include <QApplication>
#include <string>
#include <utility>
#include <vector>

#include "decorview/tests/DecorViewFixture.h"
#include "kitchen/FinishNames.h"
#include "testsupport/ChoosingKeys.h"

using namespace decorviewtest;

namespace {

// A list the tree holds: its name and its items' names, in order.
struct NamedList {
    std::string name;
    std::vector<std::string> items;
    friend bool operator==(const NamedList&, const NamedList&) = default;
};

// Every list in the tree under iface, depth first, as a reader walking the window finds
// them.
void CollectLists(QAccessibleInterface* iface, std::vector<NamedList>& lists, int depth = 0) {
    ASSERT_LT(depth, 32) << "the tree loops";
    if (iface->role() == QAccessible::List) {
        // A list the window hides itself, as the empty shortlist, is none to read; the
        // pickers on the pages not on show are.
        if (const auto* widget = qobject_cast<const QWidget*>(iface->object());
            widget != nullptr && widget->isHidden()) {
            return;
        }
        NamedList list{iface->text(QAccessible::Name).toStdString(), {}};
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* item = iface->child(i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->role(), QAccessible::ListItem);
            EXPECT_EQ(item->parent(), iface);
            list.items.push_back(item->text(QAccessible::Name).toStdString());
        }
        lists.push_back(std::move(list));
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* child = iface->child(i)) {
            CollectLists(child, lists, depth + 1);
        }
    }
}

class AccessibilityTest : public DecorViewTest {
  protected:
    void StartActive(const Options& options = {}) {
        Start(options);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static Options Named() {
        Options options;
        options.finishNames = kitchen::CatalogueFinishNamesText();
        return options;
    }

    std::string PictureDescription() {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(form->MainI);
        return picture->text(QAccessible::Description).toStdString();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// With the finish names the readers hear them; without, each finish is called by its
// thumbnail as the library stores it, as the window names it elsewhere.
TEST_F(AccessibilityTest, TheTreeNamesEveryFinishOfEveryPicker) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        Start(named ? Named() : Options{});
        std::vector<NamedList> expected;
        for (const kitchen::Layer* layer : kitchen::kLayers) {
            NamedList list{std::string(layer->displayName), {}};
            for (int i = 0; i < layer->finishCount; ++i) {
                const kitchen::Finish& finish = layer->finishes[i];
                list.items.push_back(named ? std::string(finish.displayName)
                                           : StoredThumbnailName(finish.thumbnail));
            }
            expected.push_back(std::move(list));
        }
        std::vector<NamedList> found;
        CollectLists(QAccessible::queryAccessibleInterface(form.get()), found);
        EXPECT_EQ(found, expected);
        form.reset();
    }
}

TEST_F(AccessibilityTest, ThePicturesDescriptionIsTheDesignOnShow) {
    StartActive(Named());
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(form->MainI);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), "Design picture");
    EXPECT_EQ(PictureDescription(),
              "Cabinet fronts: as pictured\nCountertop: as pictured\nFloor: as pictured\n"
              "Design code: _-_-_");
    Choose(kitchen::kCabinet, 16);
    EXPECT_EQ(PictureDescription(),
              "Cabinet fronts: Navy matt\nCountertop: as pictured\nFloor: as pictured\n"
              "Design code: c42-_-_");
    form->TexturePC->SetActivePage(form->FloorTS);
    form->FloorLB->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(PictureDescription(),
              "Cabinet fronts: Navy matt\nCountertop: as pictured\nFloor: Honey oak planks\n"
              "Design code: c42-_-f04");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PictureDescription(),
              "Cabinet fronts: Navy matt\nCountertop: as pictured\nFloor: as pictured\n"
              "Design code: c42-_-_");
}

// The row a reader says is selected is the one highlighted, and the focused one is where
// the keys act.
TEST_F(AccessibilityTest, TheHighlightedRowIsTheSelectedItem) {
    StartActive(Named());
    form->CabinetLB->setFocus();
    Key(Qt::Key_Right);  // the next column: row 2
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->CabinetLB);
    QAccessibleInterface* focused = list->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), "Smoked walnut");
    EXPECT_TRUE(focused->state().selected);
    EXPECT_EQ(list->indexOfChild(focused), 2);
    EXPECT_FALSE(list->child(0)->state().selected);
}

// From the check box, Tab reaches the page tabs and then the picker on show, as before; in
// it Space, Return and the keypad's Enter choose the current row, recorded as a click is, so
// that undo takes it back. With the reset's highlight only on row 0, that is row 0.
TEST_F(AccessibilityTest, SpaceAndEnterChooseTheCurrentRowAsAClickDoes) {
    StartActive();
    for (const ChoosingKey& c : kChoosingKeys) {
        SCOPED_TRACE(c.key);
        QTest::mouseClick(form->ResetBB, Qt::LeftButton);
        form->OrigSizeCB->setFocus();
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->CabinetLB);
        Key(c.key, c.modifiers);
        auto expected = BasePicture();
        Compose(*expected, kitchen::kCabinet, 0);
        ExpectShows(*expected);
        EXPECT_EQ(form->CurrentDesignCode(), "c14-_-_");

        Key(Qt::Key_Down);  // arrows choose as they move, as before
        Key(c.key, c.modifiers);
        expected = BasePicture();
        Compose(*expected, kitchen::kCabinet, 0);
        Compose(*expected, kitchen::kCabinet, 1);
        ExpectShows(*expected);
        EXPECT_EQ(form->CurrentDesignCode(), "c11-_-_");

        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        ExpectShows(*BasePicture());
        EXPECT_EQ(form->CurrentDesignCode(), "_-_-_");
    }
    EXPECT_TRUE(reports.empty());
}

}  // namespace
