// decorrender draws what the window shows: for several designs of a scene read from a
// library, chosen in the window with real clicks, the renderer's picture of the window's
// design code equals the window's picture of that design, pixel for pixel. And what the
// window shows after every click, undo and redo is the picture an independent composition
// by the mask formula alone gives, also where masks overlap.

#include <QAction>
#include <QApplication>

#include "decorview/DecorViewArguments.h"
#include "decorview/tests/DecorViewFixture.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/PpmImage.h"
#include "testsupport/ProgramRunner.h"

using namespace decorviewtest;

namespace {

class RenderAgreementTest : public DecorViewTest {
  protected:
    // Renders the window's current design by its code and compares the two pictures. The
    // window holds its library open, which our programs refuse to share: the renderer reads
    // a copy of it.
    void ExpectRendererAgrees(const std::string& library) {
        const std::string code = form->CurrentDesignCode();
        SCOPED_TRACE(code);
        const fs::path copy = dir_ / "copy.zrl";
        fs::copy_file(library, copy, fs::copy_options::overwrite_existing);
        const ProgramResult result =
            RunProgram(DECORRENDER_PROGRAM, {copy.string(), "-o", "rendered.ppm", "--design", code},
                       dir_.string());
        ASSERT_EQ(result.status, 0) << result.err;
        const PpmImage rendered = ReadPpm(dir_ / "rendered.ppm");
        const QImage shown = form->DesignPicture().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(rendered.width, shown.width());
        ASSERT_EQ(rendered.height, shown.height());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                ASSERT_EQ(rendered.pixels[std::size_t(y * shown.width() + x)],
                          shown.pixel(x, y) & 0xFFFFFFu)
                    << "at (" << x << ", " << y << ")";
            }
        }
    }
};

// Chosen in layer order the window's picture is the design's picture; a later choice on an
// earlier surface changes the design and the code, and the renderer follows.
TEST_F(RenderAgreementTest, TheRenderersPictureIsTheWindowsForEachDesign) {
    const scenebytes::TestScene four = scenebytes::FourSurfaceScene();
    const std::string library = Write("four.zrl", scenebytes::DescribedSceneLibrary(four));
    StartWith({library});
    ExpectRendererAgrees(library);  // the base picture: "_-_-_-_"
    const std::vector<std::vector<std::pair<int, int>>> designs = {
        {{0, 1}},
        {{0, 2}, {1, 1}, {2, 3}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
    };
    for (const auto& clicks : designs) {
        QTest::mouseClick(form->ResetBB, Qt::LeftButton);
        for (const auto& [surface, row] : clicks) {
            ChooseRow(surface, row);
        }
        ExpectRendererAgrees(library);
    }
}

TEST_F(RenderAgreementTest, TheDemoKitchenAgreesToo) {
    WriteKitchenLibrary(LibraryPath());
    StartWith({LibraryPath().string()});
    ChooseRow(0, 3);
    ChooseRow(1, 8);
    ChooseRow(2, 16);
    ExpectRendererAgrees(LibraryPath().string());
}

// Clicks over the four-surface scene, whose Door lies over the Walls with masks that mix
// bits, then Ctrl+Z back to the start and Ctrl+Y to the end: each picture shown is the one
// the clicks in force make in their order by the formula (testsupport/DescribedSceneBytes.h),
// and the Undo and Redo actions are enabled exactly while there is a step to take.
TEST_F(RenderAgreementTest, EveryChoiceUndoAndRedoShowsTheIndependentComposition) {
    const scenebytes::TestScene four = scenebytes::FourSurfaceScene();
    StartWith({Write("four.zrl", scenebytes::DescribedSceneLibrary(four))});
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto action = [this](const QString& text) {
        for (QAction* a : form->actions()) {
            if (a->text() == text) {
                return a;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    QAction* undo = action("Undo");
    QAction* redo = action("Redo");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    const auto expectShows = [&](const std::vector<std::pair<int, int>>& clicks) {
        EXPECT_EQ(scenebytes::DifferenceFromFormula(form->MainI->Picture().Bitmap(), four, clicks),
                  "");
    };
    expectShows({});
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    const std::vector<std::pair<int, int>> clicks = {{1, 0}, {0, 1}, {1, 1}, {0, 2}, {3, 0}};
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        ChooseRow(clicks[i].first, clicks[i].second);
        expectShows({clicks.begin(), clicks.begin() + long(i) + 1});
        EXPECT_TRUE(undo->isEnabled());
        EXPECT_FALSE(redo->isEnabled());
    }
    for (std::size_t left = clicks.size(); left-- > 0;) {
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        SCOPED_TRACE(left);
        expectShows({clicks.begin(), clicks.begin() + long(left)});
        EXPECT_EQ(undo->isEnabled(), left > 0);
        EXPECT_TRUE(redo->isEnabled());
    }
    for (std::size_t done = 1; done <= clicks.size(); ++done) {
        QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
        SCOPED_TRACE(done);
        expectShows({clicks.begin(), clicks.begin() + long(done)});
        EXPECT_TRUE(undo->isEnabled());
        EXPECT_EQ(redo->isEnabled(), done < clicks.size());
    }
    EXPECT_TRUE(reports.empty());
}

}  // namespace
