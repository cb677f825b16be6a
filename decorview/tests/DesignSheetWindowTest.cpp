// The window's design sheet, driven by real widget events: Ctrl+P and the picture's context
// menu write the sheet of the design on show through the replaceable file question, read
// back with poppler's tools; cancelling writes nothing, and a failure is reported.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QLocale>
#include <QMenu>

#include "decorview/DesignSheet.h"
#include "decorview/tests/DecorViewFixture.h"
#include "decorview/tests/PopplerTools.h"
#include "kitchen/FinishNames.h"
#include "showroom/DesignText.h"
#include "testsupport/DescribedSceneBytes.h"

using namespace decorviewtest;

namespace {

// The replaced file question ties these tests together: a test sets answer, triggers the command,
// then checks offered, asked and the file written at the answered path. An empty answer stands for
// a cancelled question.
class DesignSheetWindowTest : public DecorViewTest {
  protected:
    // The window on a library with the finish names, active so that its shortcuts work,
    // answering the file question with answer and counting the questions.
    void StartAsking() {
        Options options;
        options.finishNames = kitchen::CatalogueFinishNamesText();
        Start(options);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Installed after Start, which creates the form. The lambda reads answer when it is
        // called, so a test can change it between commands; it holds the fixture by pointer, and
        // TearDown destroys the form while the fixture still exists.
        form->AskDesignSheetFileName = [this](QWidget*, const QString& suggested) {
            offered = suggested;
            ++asked;
            return answer;
        };
    }

    void CtrlP() {
        // The key goes to the widget with the focus, as from a real keyboard, and to the form
        // itself when nothing has it.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), Qt::Key_P, Qt::ControlModifier);
    }

    // Right-clicks the picture and clicks the menu's entry of that text.
    void PictureMenuEntry(const QString& text) {
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, form->MainI->mapToGlobal(at));
        // sendEvent returns only when the handler is done, so the menu has to open without
        // blocking there for the next line to find it as the active popup.
        QApplication::sendEvent(form->MainI, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                // actionGeometry is in the menu's own coordinates, which is what mouseClick
                // expects for a click on the menu.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
        // An open popup would stay active and get in the way of the steps that follow.
        menu->close();
    }

    std::string Work() const { return Path("poppler"); }

    QString answer;
    QString offered;
    // Counts over the whole test and is not reset between commands.
    int asked = 0;
};

TEST_F(DesignSheetWindowTest, CtrlPWritesTheSheetOfTheDesignOnShow) {
    StartAsking();
    // The countertop is left unchosen on purpose: it adds nothing to the suggested file name,
    // reads as pictured in the sheet and has no thumbnail there.
    Choose(kitchen::kCabinet, 16);
    Choose(kitchen::kFloor, 0);
    const std::string pdf = Path("chosen.pdf");
    answer = QString::fromStdString(pdf);
    CtrlP();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(offered.toStdString(), "kitchen-navy-matt-honey-oak-planks.pdf");
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty vector.
    ASSERT_TRUE(reports.empty()) << reports.front().text;

    const std::string text = poppler::PdfText(pdf, Work());
    const std::string date =
        QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toStdString();
    const std::string code = form->CurrentDesignCode();
    // The views of date and code point into the local strings above, which outlive the loop.
    for (const std::string_view words :
         {std::string_view(kitchen::kLibraryFileName), std::string_view(date),
          std::string_view(code), kitchen::kCabinet.displayName,
          kitchen::kCabinetFinishes[16].displayName, kitchen::kCountertop.displayName,
          showroom::kAsPictured, kitchen::kFloor.displayName,
          kitchen::kFloorFinishes[0].displayName}) {
        EXPECT_NE(text.find(words), std::string::npos) << words << " not in:\n" << text;
    }
    EXPECT_EQ(poppler::ReadPdfInfo(pdf, Work()).pages, 1);

    // The design's picture as the window composes it, then the two chosen finishes'
    // thumbnails with their red key white and the red one step off it kept.
    const std::vector<QImage> images = poppler::ExtractImages(pdf, Work());
    // One picture and two thumbnails, in surface order: cabinet, then floor.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0], form->DesignPicture());
    const std::pair<const kitchen::Layer*, int> chosen[] = {{&kitchen::kCabinet, 16},
                                                            {&kitchen::kFloor, 0}};
    for (std::size_t i = 0; i < 2; ++i) {
        // Index 0 is the design's picture, so thumbnail i is at i + 1.
        const QImage& thumbnail = images[i + 1];
        ASSERT_EQ(thumbnail.size(), QSize(kThumbnailWidth, kThumbnailHeight));
        EXPECT_EQ(thumbnail.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(thumbnail.pixel(1, 0), qRgb(254, 0, 0));
        const TColor colour = ThumbnailColor(*chosen[i].first, chosen[i].second);
        // Pixel (5, 5) lies clear of the two marked pixels at (0, 0) and (1, 0), so it has the
        // finish's own colour; the mask drops the alpha that QImage puts in.
        EXPECT_EQ(thumbnail.pixel(5, 5) & kColorBits, colour) << chosen[i].first->name;
    }
}

TEST_F(DesignSheetWindowTest, ThePictureMenuWritesTheSheetAndCancellingWritesNothing) {
    StartAsking();
    Choose(kitchen::kCountertop, 2);
    const std::string pdf = Path("menu.pdf");
    answer = QString::fromStdString(pdf);
    PictureMenuEntry("Save spec sheet as...");
    EXPECT_EQ(asked, 1);
    const std::string text = poppler::PdfText(pdf, Work());
    EXPECT_NE(text.find(form->CurrentDesignCode()), std::string::npos) << text;
    EXPECT_NE(text.find(kitchen::kCountertopFinishes[2].displayName), std::string::npos) << text;

    // Cancelled, by the menu and by the key: asked, and nothing written.
    fs::remove(pdf);
    // The first sheet has just been removed, so a file at that path afterwards could only come
    // from a command that should have been cancelled.
    answer.clear();
    // The menu's popup may have cost the window its activation, which the shortcut needs.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    PictureMenuEntry("Save spec sheet as...");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    CtrlP();
    // One saved sheet, then one cancelled question from the menu and one from the key.
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(reports.empty());
}

// The reader's locale picks the paper and writes the date.
TEST_F(DesignSheetWindowTest, TheLocaleChoosesThePaperAndTheDate) {
    struct Case {
        QLocale locale;
        std::string pageSize;
    };
    const std::vector<Case> cases = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "612 x 792 pts"},
        {QLocale(QLocale::German, QLocale::Germany), "(A4)"},
    };
    StartAsking();
    // A default-constructed QLocale takes the current default, kept here to be put back.
    const QLocale previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        // Named by locale, such as de_DE.pdf, so each case reads back its own file.
        const std::string pdf = Path(c.locale.name().toStdString() + ".pdf");
        answer = QString::fromStdString(pdf);
        CtrlP();
        // The sheet is already written when CtrlP returns. The default locale is shared by the
        // whole process, so it is restored before the checks, which use c.locale directly.
        QLocale::setDefault(previous);
        const std::string pageSize = poppler::ReadPdfInfo(pdf, Work()).pageSize;
        EXPECT_NE(pageSize.find(c.pageSize), std::string::npos) << pageSize;
        const std::string date =
            c.locale.toString(QDate::currentDate(), QLocale::LongFormat).toStdString();
        const std::string text = poppler::PdfText(pdf, Work());
        EXPECT_NE(text.find(date), std::string::npos) << date << " not in:\n" << text;
    }
    EXPECT_TRUE(reports.empty());
}

// A scene wider than the sheet's pictures, of four surfaces: the picture embedded is the
// design's, scaled to the sheet's width, and every surface has its row.
TEST_F(DesignSheetWindowTest, ALargeSceneIsScaledToTheSheetsWidth) {
    scenebytes::TestScene scene = scenebytes::FourSurfaceScene();
    // Set before the library's bytes are made from the scene below.
    scene.base = {2000, 1000};
    DecorViewStart start;
    start.library = Write("large.zrl", scenebytes::DescribedSceneLibrary(scene));
    // One part per surface, numbered from 1, with _ for none chosen: a2 is finishes[1] of the
    // first surface, the second stays as pictured, c4 is finishes[3] of the third and d1
    // finishes[0] of the fourth.
    start.design = "a2-_-c4-d1";
    form = std::make_unique<TForm1>(start);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const std::string pdf = Path("large.pdf");
    form->AskDesignSheetFileName = [&](QWidget*, const QString&) {
        return QString::fromStdString(pdf);
    };
    form->SaveDesignSheetAs();
    ASSERT_TRUE(reports.empty()) << reports.front().text;

    const std::vector<poppler::EmbeddedImage> listed = poppler::ListImages(pdf, Work());
    ASSERT_FALSE(listed.empty());
    // The aspect is kept: 2000 x 1000 scaled to a width of 1600 gives a height of 1000 * 1600 /
    // 2000 = 800.
    EXPECT_EQ(QSize(listed[0].width, listed[0].height), QSize(kDesignSheetPictureWidth, 800));
    // The expected pixels come from the sheet's own scaling function, so this checks that they are
    // embedded unchanged; the size is checked independently above.
    EXPECT_EQ(poppler::ExtractImages(pdf, Work())[0], DesignSheetPicture(form->DesignPicture()));
    const std::string text = poppler::PdfText(pdf, Work());
    for (const std::string& words :
         {std::string("a2-_-c4-d1"), scene.surfaces[0].finishes[1].name,
          std::string(showroom::kAsPictured), scene.surfaces[2].finishes[3].name,
          scene.surfaces[3].finishes[0].name, scene.surfaces[3].displayName}) {
        EXPECT_NE(text.find(words), std::string::npos) << words << " not in:\n" << text;
    }
}

TEST_F(DesignSheetWindowTest, AnUnwritableTargetIsReportedAndLeavesNoFile) {
    StartAsking();
    // Never created, so the write has no folder to go to, and ExpectSaveRefused can check that
    // none was made for it.
    const fs::path folder = dir_ / "gone";
    const std::string pdf = (folder / "sheet.pdf").string();
    answer = QString::fromStdString(pdf);
    CtrlP();
    ExpectSaveRefused("the design sheet", pdf, folder);
}

TEST_F(DesignSheetWindowTest, WithoutALibraryNothingIsAsked) {
    StartWithoutLibrary();
    // Drops whatever starting without a library reported, so that the last check sees only what
    // the save command does.
    reports.clear();
    form->AskDesignSheetFileName = NeverAskedFileName;
    form->SaveDesignSheetAs();
    EXPECT_TRUE(reports.empty());
}

}  // namespace
