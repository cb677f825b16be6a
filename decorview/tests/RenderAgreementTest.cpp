// decorrender draws what the window shows: for several designs of a scene read from a
// library, chosen in the window with real clicks, the renderer's picture of the window's
// design code equals the window's picture of that design, pixel for pixel.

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
    void StartOn(const std::string& library) {
        form = std::make_unique<TForm1>(ParseDecorViewArguments({library}));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void ChooseRow(int surface, int row) {
        TListBox* picker = form->Pickers().at(std::size_t(surface));
        form->TexturePC->SetActivePage(form->Pages().at(std::size_t(surface)));
        QCoreApplication::processEvents();
        picker->SetItemIndex(row);
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, Centre(picker->ItemRect(row)));
    }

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
    StartOn(library);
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
    StartOn(LibraryPath().string());
    ChooseRow(0, 3);
    ChooseRow(1, 8);
    ChooseRow(2, 16);
    ExpectRendererAgrees(LibraryPath().string());
}

}  // namespace
