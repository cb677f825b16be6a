// "Original size" in the default window, checked on the screen's pixels: the demo's 640 x 480
// kitchen picture at its own size, centred in the 642 x 479 picture view without scroll bars.

#include <QScrollArea>

#include "decorview/WindowLayout.h"
#include "decorview/tests/DecorViewFixture.h"
#include "testsupport/SceneLibraryBytes.h"

using namespace decorviewtest;

namespace {

using OriginalSizeTest = DecorViewTest;

// The window as a new user starts it: the kitchen library in the current folder, at the
// window's own size; then a click on "Original size". What the picture view shows, grabbed
// from the screen, is the library's base picture pixel for pixel, centred as the view's
// integer division puts it: ((642 - 640) / 2, (479 - 480) / 2) = (1, 0), so that the
// picture's last row is the one cut off and the view's first and last columns are the
// frame's black.
TEST_F(OriginalSizeTest, TheKitchenShowsAtItsOwnSizeCentredWithoutScrollBars) {
    const scenebytes::PictureShape kitchen{layout::kDemoPictureWidth, layout::kDemoPictureHeight};
    Write(std::string(kitchen::kLibraryFileName), scenebytes::SmallSceneLibrary(kitchen));
    StartWithoutLibrary();
    ASSERT_TRUE(reports.empty()) << reports.front().text;
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_TRUE(form->OrigSizeCB->Checked());
    QCoreApplication::processEvents();

    for (const QScrollArea* area : form->ImageP->findChildren<QScrollArea*>()) {
        EXPECT_FALSE(area->isVisible()) << "a scroll area shows around the picture";
    }
    const layout::Box& view = layout::kMainI;
    const QImage shot = form->ImageP->grab().toImage();
    const int left = (view.width - kitchen.width) / 2;
    const int top = (view.height - kitchen.height) / 2;
    int differences = 0;
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            const int u = x - left;
            const int v = y - top;
            const bool picture = u >= 0 && v >= 0 && u < kitchen.width && v < kitchen.height;
            const TColor expected = picture ? scenebytes::BasePixel(u, v) : clBlack;
            const TColor shown = PixelAt(shot, view.left + x, view.top + y);
            if (shown != expected && differences++ < 5) {
                ADD_FAILURE() << "view pixel " << x << "," << y << ": " << std::hex << shown
                              << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(differences, 0);

    // Unchecked again: 70 %, as at start.
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(form->MainI->parentWidget(), form->ImageP);
    EXPECT_EQ(form->MainI->geometry(), QRect(99, 73, 448, 336));
}

}  // namespace
