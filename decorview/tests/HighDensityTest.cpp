// The window on a high-density screen (this test's main scales every window by 2, as a
// screen run at 200 % does): the layout keeps its sizes in view pixels, text is drawn at the
// screen's resolution, and a scene larger than the picture view is drawn from its own pixels
// straight to the screen's.

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <utility>

#include "decorview/DecorViewArguments.h"
#include "decorview/WindowLayout.h"
#include "decorview/ZoomBounds.h"
#include "decorview/tests/DecorViewFixture.h"
#include "testsupport/DescribedSceneBytes.h"

using namespace decorviewtest;

namespace {

constexpr int kRatio = 2;

QRect ToQRect(const layout::Box& box) {
    return QRect(box.left, box.top, box.width, box.height);
}

// Whether some 2 x 2 block of device pixels, on the grid of view pixels, is not of one
// colour: what a drawing made at view resolution and scaled up never has.
bool HasDetailFinerThanAViewPixel(const QImage& image) {
    for (int y = 0; y + 1 < image.height(); y += kRatio) {
        for (int x = 0; x + 1 < image.width(); x += kRatio) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p) {
                return true;
            }
        }
    }
    return false;
}

class HighDensityTest : public DecorViewTest {
  protected:
    void SetUp() override {
        DecorViewTest::SetUp();
        ASSERT_EQ(qApp->devicePixelRatio(), kRatio);
    }

    // The window on the four-surface scene, 1200 x 800, larger than the view.
    void StartOnLargeScene() {
        const std::string library = Write("four.zrl", scenebytes::DescribedSceneLibrary(scene));
        StartWith({library});
    }

    const scenebytes::TestScene scene = scenebytes::FourSurfaceScene();
};

TEST_F(HighDensityTest, TheWindowKeepsItsLayoutInViewPixels) {
    Start();
    EXPECT_EQ(form->devicePixelRatio(), kRatio);
    EXPECT_EQ(form->size(), QSize(layout::kClientWidth, layout::kClientHeight));
    const std::pair<QWidget*, layout::Box> placed[] = {
        {form->ImageP, layout::kImageP},         {form->Panel2, layout::kPanel2},
        {form->Panel3, layout::kPanel3},         {form->Memo1, layout::kMemo1},
        {form->OrigSizeCB, layout::kOrigSizeCB}, {form->ResetBB, layout::kResetBB},
        {form->ExitBB, layout::kExitBB},         {form->TexturePC, layout::kTexturePC},
    };
    for (const auto& [widget, box] : placed) {
        EXPECT_EQ(widget->geometry(), ToQRect(box)) << widget->metaObject()->className();
    }
    // The kitchen's 400 x 380 picture at 70 %, and the pickers' 66 x 55 cells.
    const TRect zoomed = ZoomBounds(layout::kShownPercent, kBaseWidth, kBaseHeight,
                                    layout::kImageP.width, layout::kImageP.height);
    EXPECT_EQ(form->MainI->geometry(),
              QRect(zoomed.Left, zoomed.Top, zoomed.Width(), zoomed.Height()));
    EXPECT_EQ(form->CabinetLB->ColumnWidth(), 66);
    EXPECT_EQ(form->CabinetLB->ItemRect(3), Bounds(66, 55, 66, 55));
}

// A screenshot holds two device pixels a side for every view pixel, and the captions are
// drawn at that resolution.
TEST_F(HighDensityTest, AScreenshotIsTwiceTheSizeWithSharpText) {
    Start();
    const QString file = QString::fromStdString(Path("decorview-scale-2.png"));
    ASSERT_TRUE(form->grab().save(file));
    const QImage shot(file);
    EXPECT_EQ(shot.size(), QSize(layout::kClientWidth * kRatio, layout::kClientHeight * kRatio));

    // Text alone: the brand name, and the check box's caption right of its box.
    const std::pair<QWidget*, QRect> texts[] = {
        {form->Memo1, form->Memo1->rect()},
        {form->OrigSizeCB, QRect(30, 0, 60, layout::kOrigSizeCB.height)},
    };
    for (const auto& [widget, area] : texts) {
        SCOPED_TRACE(widget->metaObject()->className());
        const QImage text = widget->grab(area).toImage();
        EXPECT_EQ(text.size(), area.size() * kRatio);
        EXPECT_TRUE(HasDetailFinerThanAViewPixel(text));
    }
}

// A scene larger than the view, shown whole: every device pixel of the view is the scene's
// picture scaled once to the view's device size, so its pixel-fine detail shows.
TEST_F(HighDensityTest, ALargeSceneIsDrawnFromItsOwnPixelsAtDeviceResolution) {
    StartOnLargeScene();
    ASSERT_TRUE(reports.empty());
    // 1200 x 800 as large as 642 x 479 takes it: 642 x 428 view pixels.
    ASSERT_EQ(form->MainI->size(), QSize(642, 428));
    const QImage shot = form->MainI->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(642 * kRatio, 428 * kRatio));
    int differences = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const std::uint32_t expected = scenebytes::BasePixel(
                x * scene.base.width / shot.width(), y * scene.base.height / shot.height());
            if (PixelAt(shot, x, y) != expected && differences++ < 5) {
                ADD_FAILURE() << "device pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_TRUE(HasDetailFinerThanAViewPixel(shot));
}

// Two designs compared on the large scene: every device pixel is A's left of the divider
// and B's right of it, as the divider moves by keys, also where it falls inside a view pixel.
TEST_F(HighDensityTest, TheComparedDesignsSplitBetweenDevicePixels) {
    StartOnLargeScene();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_C);
    ASSERT_TRUE(form->ComparingDesigns());
    ChooseRow(3, 0);  // B: the ceiling's band across the whole picture
    const std::vector<std::uint32_t> b = scenebytes::FormulaPictureAfter(scene, {{3, 0}});
    for (const int presses : {0, 1, 3}) {
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        const int divider = form->CompareDivider();
        SCOPED_TRACE(divider);
        const QImage shot = form->MainI->grab().toImage();
        ASSERT_EQ(shot.size(), QSize(642 * kRatio, 428 * kRatio));
        int differences = 0;
        for (int y = 0; y < shot.height(); y += 3) {
            for (int x = 0; x < shot.width(); ++x) {
                const int column = x * scene.base.width / shot.width();
                const int row = y * scene.base.height / shot.height();
                const std::uint32_t expected =
                    column < divider ? scenebytes::BasePixel(column, row)
                                     : b[static_cast<std::size_t>(row * scene.base.width + column)];
                if (PixelAt(shot, x, y) != expected && differences++ < 5) {
                    ADD_FAILURE() << "device pixel " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(differences, 0);
    }
    EXPECT_TRUE(reports.empty());
}

}  // namespace
