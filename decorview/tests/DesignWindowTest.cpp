// The window's design functions, driven by real widget events: undo and redo by their
// shortcuts, the reset of one surface from a picker's context menu, the comparison with the
// base picture, the tooltips, saving and copying the picture.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <array>
#include <optional>

#include "decorview/tests/DecorViewFixture.h"
#include "kitchen/FinishNames.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "testsupport/TooltipProbe.h"

using namespace decorviewtest;

namespace {

using Rows = std::array<std::optional<int>, 3>;

// The window started on a library with the finish names, and made the active window so
// that its shortcuts work.
class DesignWindowTest : public DecorViewTest {
  protected:
    void StartNamed() {
        Options options;
        options.finishNames = kitchen::CatalogueFinishNamesText();
        StartActive(options);
    }

    void StartActive(const Options& options) {
        Start(options);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static const kitchen::Layer& LayerAt(int i) { return *kitchen::kLayers[std::size_t(i)]; }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), key, modifiers);
    }

    // The picture of the design, composed from a fresh base picture in layer order.
    static std::unique_ptr<TBitmap> Composed(const Rows& rows) {
        std::unique_ptr<TBitmap> picture = BasePicture();
        for (int i = 0; i < 3; ++i) {
            if (rows[std::size_t(i)]) {
                Compose(*picture, LayerAt(i), *rows[std::size_t(i)]);
            }
        }
        return picture;
    }

    void ExpectDesign(const Rows& rows) {
        ExpectShows(*Composed(rows));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(PickerOf(LayerAt(i))->ItemIndex(), rows[std::size_t(i)].value_or(0))
                << LayerAt(i).name;
        }
    }

    // Opens a widget's context menu as a right click does and returns the menu shown.
    QMenu* OpenContextMenu(QWidget* widget, QPoint at = {5, 5}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    void ClickEntry(QMenu* menu, int entry) {
        QAction* action = menu->actions().at(entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // The offscreen platform hands the activation to the popup and does not give it
        // back, as a desktop does, when the menu closes.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void ResetSurfaceByMenu(int layer) {
        TListBox* picker = PickerOf(LayerAt(layer));
        form->TexturePC->SetActivePage(static_cast<TTabSheet*>(picker->parentWidget()));
        QMenu* menu = OpenContextMenu(picker->viewport());
        ASSERT_NE(menu, nullptr);
        ClickEntry(menu, 0);
    }

    std::string PictureTooltip() { return TooltipAt(*form->MainI, QPoint(10, 10)); }

    std::string RowTooltip(int layer, int row) {
        TListBox* picker = PickerOf(LayerAt(layer));
        form->TexturePC->SetActivePage(static_cast<TTabSheet*>(picker->parentWidget()));
        QCoreApplication::processEvents();
        picker->SetItemIndex(row);  // scrolls it into view
        return TooltipAt(*picker->viewport(), Centre(picker->ItemRect(row)));
    }
};

// Every step is followed by the picture composed afresh from the base picture, pixel for
// pixel, and the highlighted rows, so that no order of choices, resets, undos and redos can
// leave a trace of an earlier design.
TEST_F(DesignWindowTest, EveryStepShowsTheDesignAsComposedFromScratch) {
    enum Action { kChoose, kResetScene, kResetSurface, kUndo, kRedoY, kRedoShiftZ };
    struct Step {
        Action action;
        int layer;
        int row;
        Rows expected;
    };
    const std::optional<int> _;
    const Step script[] = {
        {kUndo, 0, 0, {_, _, _}},  // nothing to undo at start
        {kChoose, 0, 3, {3, _, _}},
        {kChoose, 2, 5, {3, _, 5}},
        {kChoose, 0, 7, {7, _, 5}},
        {kUndo, 0, 0, {3, _, 5}},
        {kUndo, 0, 0, {3, _, _}},
        {kRedoY, 0, 0, {3, _, 5}},
        {kResetSurface, 0, 0, {_, _, 5}},
        {kUndo, 0, 0, {3, _, 5}},
        {kRedoShiftZ, 0, 0, {_, _, 5}},
        {kChoose, 1, 8, {_, 8, 5}},
        {kRedoY, 0, 0, {_, 8, 5}},         // nothing to redo
        {kResetSurface, 0, 0, {_, 8, 5}},  // already as pictured: no change
        {kUndo, 0, 0, {_, _, 5}},
        {kChoose, 1, 0, {_, 0, 5}},      // row 0 chosen lays texture 0
        {kRedoShiftZ, 0, 0, {_, 0, 5}},  // the new choice dropped what could be redone
        {kResetScene, 0, 0, {_, _, _}},
        {kUndo, 0, 0, {_, 0, 5}},
        {kUndo, 0, 0, {_, _, 5}},
        {kUndo, 0, 0, {3, _, 5}},
        {kUndo, 0, 0, {3, _, _}},
        {kUndo, 0, 0, {_, _, _}},
        {kUndo, 0, 0, {_, _, _}},
    };
    StartNamed();
    int number = 0;
    for (const Step& step : script) {
        SCOPED_TRACE("step " + std::to_string(number++));
        switch (step.action) {
            case kChoose:
                Choose(LayerAt(step.layer), step.row);
                break;
            case kResetScene:
                QTest::mouseClick(form->ResetBB, Qt::LeftButton);
                break;
            case kResetSurface:
                ResetSurfaceByMenu(step.layer);
                break;
            case kUndo:
                Key(Qt::Key_Z);
                break;
            case kRedoY:
                Key(Qt::Key_Y);
                break;
            case kRedoShiftZ:
                Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                break;
        }
        ExpectDesign(step.expected);
        EXPECT_EQ(form->CurrentDesign().Choice(0), step.expected[0]);
        EXPECT_EQ(form->CurrentDesign().Choice(1), step.expected[1]);
        EXPECT_EQ(form->CurrentDesign().Choice(2), step.expected[2]);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(DesignWindowTest, ResettingOneSurfaceKeepsTheOthers) {
    StartNamed();
    Choose(kitchen::kCabinet, 4);
    Choose(kitchen::kCountertop, 2);
    Choose(kitchen::kFloor, 9);
    for (int layer = 0; layer < 3; ++layer) {
        SCOPED_TRACE(std::string(LayerAt(layer).name));
        TListBox* picker = PickerOf(LayerAt(layer));
        form->TexturePC->SetActivePage(static_cast<TTabSheet*>(picker->parentWidget()));
        QMenu* menu = OpenContextMenu(picker->viewport());
        ASSERT_NE(menu, nullptr);
        const char* captions[] = {"Reset cabinet fronts", "Reset countertop", "Reset floor"};
        EXPECT_EQ(menu->actions().at(0)->text().toStdString(), captions[layer]);
        ClickEntry(menu, 0);
        EXPECT_FALSE(menu->isVisible());
    }
    ExpectDesign({std::nullopt, std::nullopt, std::nullopt});
    // A right click chooses nothing.
    EXPECT_EQ(form->CabinetLB->ItemIndex(), 0);
}

TEST_F(DesignWindowTest, HoldingTheLeftButtonOnThePictureShowsTheBasePicture) {
    StartNamed();
    Choose(kitchen::kCabinet, 2);
    Choose(kitchen::kFloor, 1);
    const Rows design{2, std::nullopt, 1};
    const QPoint at(30, 20);
    QTest::mousePress(form->MainI, Qt::RightButton, {}, at);
    ExpectShows(*Composed(design));
    QTest::mouseRelease(form->MainI, Qt::RightButton, {}, at);

    QTest::mousePress(form->MainI, Qt::LeftButton, {}, at);
    ExpectShows(*BasePicture());
    // What is saved or copied meanwhile is the design.
    form->CopyPicture();
    EXPECT_EQ(QGuiApplication::clipboard()->image(), ToQImage(*Composed(design)));
    QTest::mouseRelease(form->MainI, Qt::LeftButton, {}, at);
    ExpectDesign(design);

    // A change while the button is held composes onto the design, not the base picture.
    QTest::mousePress(form->MainI, Qt::LeftButton, {}, at);
    Key(Qt::Key_Z);
    ExpectDesign({2, std::nullopt, std::nullopt});
    QTest::mouseRelease(form->MainI, Qt::LeftButton, {}, at);
    ExpectDesign({2, std::nullopt, std::nullopt});
    EXPECT_TRUE(reports.empty());
}

TEST_F(DesignWindowTest, TooltipsNameTheFinishes) {
    StartNamed();
    EXPECT_EQ(RowTooltip(0, 0), "Honey oak");
    EXPECT_EQ(RowTooltip(0, 19), "Sage satin");
    EXPECT_EQ(RowTooltip(1, 8), "White granite");
    EXPECT_EQ(RowTooltip(2, 16), "Navy poured resin");
    EXPECT_EQ(PictureTooltip(),
              "Cabinet fronts: as pictured\nCountertop: as pictured\nFloor: as pictured\n"
              "Design code: _-_-_");
    Choose(kitchen::kCabinet, 16);
    Choose(kitchen::kCountertop, 8);
    EXPECT_EQ(PictureTooltip(),
              "Cabinet fronts: Navy matt\nCountertop: White granite\nFloor: as pictured\n"
              "Design code: c42-t9-_");
    ResetSurfaceByMenu(0);
    Key(Qt::Key_Z);
    Choose(kitchen::kFloor, 0);
    EXPECT_EQ(PictureTooltip(),
              "Cabinet fronts: Navy matt\nCountertop: White granite\nFloor: Honey oak planks\n"
              "Design code: c42-t9-f04");
    QTest::mouseClick(form->ResetBB, Qt::LeftButton);
    EXPECT_EQ(PictureTooltip(),
              "Cabinet fronts: as pictured\nCountertop: as pictured\nFloor: as pictured\n"
              "Design code: _-_-_");
}

// Names are a nicety: without them, or with lines that do not parse, the window starts with
// no report; an unnamed finish has no row tooltip and is called by its thumbnail.
TEST_F(DesignWindowTest, MissingOrBrokenNamesAreNoError) {
    for (const std::string& text : {std::string(), std::string("c14\r\n=Nameless\r\nt1=\r\n\x01\x02"
                                                               "\r\nt4=Oak block\r\n")}) {
        Options options;
        options.finishNames = text;
        StartActive(options);
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(RowTooltip(0, 0), "");
        EXPECT_EQ(RowTooltip(1, 1), "");
        EXPECT_EQ(RowTooltip(1, 0), text.empty() ? "" : "Oak block");
        Choose(kitchen::kCabinet, 0);
        EXPECT_EQ(PictureTooltip(),
                  "Cabinet fronts: C14\nCountertop: as pictured\nFloor: as pictured\n"
                  "Design code: c14-_-_");
        form.reset();
    }
}

TEST_F(DesignWindowTest, CopyPutsTheFullSizePictureOnTheClipboard) {
    StartNamed();
    Choose(kitchen::kCountertop, 3);
    ASSERT_NE(form->MainI->width(), kBaseWidth);  // shown at 70 %
    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C);
    const QImage expected = ToQImage(*Composed({std::nullopt, 3, std::nullopt}));
    EXPECT_EQ(QGuiApplication::clipboard()->image(), expected);

    QGuiApplication::clipboard()->clear();
    QMenu* menu = OpenContextMenu(form->MainI);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions().at(0)->text().toStdString(), "Save picture as...");
    EXPECT_EQ(menu->actions().at(1)->text().toStdString(), "Copy picture");
    EXPECT_EQ(menu->actions().at(2)->text().toStdString(), "Copy design code");
    EXPECT_EQ(menu->actions().at(3)->text().toStdString(), "Open library...");
    EXPECT_EQ(menu->actions().at(4)->text().toStdString(), "Save spec sheet as...");
    ClickEntry(menu, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->image(), expected);
}

// The shortcuts belong to the whole window: the brand text, which takes the focus in the
// tab order, keeps no Ctrl+C of its own.
TEST_F(DesignWindowTest, ShortcutsWorkWhereverTheFocusIs) {
    StartNamed();
    Choose(kitchen::kFloor, 4);
    const QImage expected = ToQImage(*Composed({std::nullopt, std::nullopt, 4}));
    for (QWidget* focus : std::initializer_list<QWidget*>{form->Memo1, form->OrigSizeCB,
                                                          form->ExitBB, form->ResetBB}) {
        SCOPED_TRACE(focus->metaObject()->className());
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QGuiApplication::clipboard()->clear();
        Key(Qt::Key_C);
        EXPECT_EQ(QGuiApplication::clipboard()->image(), expected);
        Key(Qt::Key_Z);
        ExpectDesign({std::nullopt, std::nullopt, std::nullopt});
        Key(Qt::Key_Y);
        ExpectDesign({std::nullopt, std::nullopt, 4});
    }
}

TEST_F(DesignWindowTest, SaveOffersTheFinishNamesAndWritesTheFullSizePicture) {
    StartNamed();
    Choose(kitchen::kCabinet, 16);
    Choose(kitchen::kFloor, 0);
    QString offered;
    QString answer;
    form->AskSaveFileName = [&](QWidget*, const QString& suggested) {
        offered = suggested;
        return answer;
    };
    const std::string saved = (fs::current_path() / "mine.png").string();
    answer = QString::fromStdString(saved);
    Key(Qt::Key_S);
    EXPECT_EQ(offered.toStdString(), "kitchen-navy-matt-honey-oak-planks.png");
    const QImage expected = ToQImage(*Composed({16, std::nullopt, 0}));
    EXPECT_EQ(QImage(answer, "png").convertToFormat(expected.format()), expected);

    // From the picture's context menu, as a bitmap.
    answer = QString::fromStdString((fs::current_path() / "mine.bmp").string());
    ClickEntry(OpenContextMenu(form->MainI), 0);
    EXPECT_EQ(QImage(answer, "bmp").convertToFormat(expected.format()), expected);

    // Cancelling the dialog writes nothing.
    answer.clear();
    Key(Qt::Key_S);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DesignWindowTest, AFailedSaveIsReportedWithItsReasonAndLeavesNoFile) {
    StartNamed();
    const fs::path folder = fs::current_path() / "gone";
    const std::string name = (folder / "k.png").string();
    form->AskSaveFileName = [&](QWidget*, const QString&) { return QString::fromStdString(name); };
    Key(Qt::Key_S);
    ExpectSaveRefused("the picture", name, folder);
}

// The window without a library still takes the shortcuts and menus, doing nothing.
TEST_F(DesignWindowTest, WithoutALibraryTheNewFunctionsDoNothing) {
    StartWithoutLibrary();
    reports.clear();
    form->AskSaveFileName = NeverAskedFileName;
    form->Undo();
    form->Redo();
    form->ResetSurface(1);
    form->SavePictureAs();
    form->CopyPicture();
    QTest::mousePress(form->MainI, Qt::LeftButton);
    QTest::mouseRelease(form->MainI, Qt::LeftButton);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
