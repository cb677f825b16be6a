#include <gtest/gtest.h>

#include <QTest>
#include <cstdint>
#include <string>

#include "platform/ui/pictures/BitmapImage.h"
#include "platform/ui/pictures/Image.h"
#include "testsupport/GrabbedPixel.h"
#include "testsupport/PaintedBitmap.h"

// The picture view at a device pixel ratio of 2 (this test's main scales every window so):
// a stretched picture is scaled once, straight to the screen's pixels, so a picture up to
// twice the view's size keeps every pixel.
namespace {

constexpr TColor kLight = 0xF0E0D0;
constexpr TColor kDark = 0x102030;

// A one-pixel checkerboard, the finest detail a picture can hold.
void FillCheckerboard(TPicture& picture, int width, int height) {
    Paint(picture.Bitmap(), width, height,
          [](int x, int y) { return (x + y) % 2 == 0 ? kLight : kDark; });
    picture.Bitmap().Changed();
}

// Where each of the view's device pixels differs from the picture scaled once to the
// device size; empty when none does.
std::string DifferenceFromScaledOnce(const QImage& shot, const TBitmap& picture,
                                     const QRect& area) {
    const QImage expected = StretchToQImage(picture, shot.width(), shot.height(), shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (PixelAt(shot, x, y) != PixelAt(expected, x, y)) {
                return "device pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

class ImageHighDensityTest : public testing::Test {
  protected:
    void SetUp() override {
        view.SetStretch(true);
        view.resize(45, 30);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_EQ(view.devicePixelRatio(), 2);
    }

    TImage view;
};

TEST_F(ImageHighDensityTest, AStretchedPictureIsScaledOnceToTheScreensPixels) {
    struct Case {
        int width, height;  // the picture's
    };
    // Twice the view's size (every pixel shown once), larger still, and smaller.
    const Case cases[] = {{90, 60}, {131, 97}, {20, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        FillCheckerboard(view.Picture(), c.width, c.height);
        const QImage shot = view.grab().toImage();
        ASSERT_EQ(shot.size(), QSize(90, 60));
        EXPECT_EQ(DifferenceFromScaledOnce(shot, view.Picture().Bitmap(), shot.rect()), "");
    }
    // The checkerboard at twice the view's size survives whole: neighbouring device pixels
    // differ, where a copy at the view's size would have kept only one colour.
    FillCheckerboard(view.Picture(), 90, 60);
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(PixelAt(shot, 0, 0), kLight);
    EXPECT_EQ(PixelAt(shot, 1, 0), kDark);
    EXPECT_EQ(PixelAt(shot, 89, 58), kDark);
    EXPECT_EQ(PixelAt(shot, 89, 59), kLight);
}

// A repaint of part of the view paints the device pixels of that part as a whole paint
// does, also where the part starts on an odd view pixel.
TEST_F(ImageHighDensityTest, APartialRepaintPaintsTheSameDevicePixels) {
    FillCheckerboard(view.Picture(), 131, 97);
    QImage shot(90, 60, QImage::Format_RGB32);
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::magenta);
    const QRect part(7, 3, 9, 11);
    view.render(&shot, part.topLeft(), QRegion(part));
    const QRect devicePart(part.topLeft() * 2, part.size() * 2);
    EXPECT_EQ(DifferenceFromScaledOnce(shot, view.Picture().Bitmap(), devicePart), "");
    EXPECT_EQ(shot.pixelColor(devicePart.left() - 1, devicePart.top()), QColor(Qt::magenta));
    EXPECT_EQ(shot.pixelColor(devicePart.right() + 1, devicePart.top()), QColor(Qt::magenta));
}

// With a column limit each device pixel shows the picture scaled once, where its column is
// left of the limit, or nothing, also where the limit falls inside a view pixel.
TEST_F(ImageHighDensityTest, AColumnLimitFallsBetweenDevicePixels) {
    struct Case {
        int width;  // the picture's; 30 high
        int limit;
    };
    const Case cases[] = {{131, 0}, {131, 1}, {131, 64}, {131, 130}, {20, 7}, {20, 20}, {90, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " wide, limit " + std::to_string(c.limit));
        FillCheckerboard(view.Picture(), c.width, 30);
        view.SetColumnLimit(c.limit);
        QImage shot(90, 60, QImage::Format_RGB32);
        shot.setDevicePixelRatio(2);
        shot.fill(Qt::magenta);
        view.render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
        // The first device column of a picture column at or past the limit.
        const int end = (c.limit * 90 + c.width - 1) / c.width;
        EXPECT_EQ(DifferenceFromScaledOnce(shot, view.Picture().Bitmap(), QRect(0, 0, end, 60)),
                  "");
        for (int x = end; x < 90; ++x) {
            ASSERT_EQ(shot.pixelColor(x, 7), QColor(Qt::magenta)) << "device column " << x;
        }
        if (end > 0) {
            EXPECT_NE(shot.pixelColor(end - 1, 7), QColor(Qt::magenta));
        }
    }
}

// At its own size a picture pixel is a view pixel: two device pixels a side.
TEST_F(ImageHighDensityTest, AtItsOwnSizeEachPicturePixelIsAViewPixel) {
    view.SetStretch(false);
    FillCheckerboard(view.Picture(), 45, 30);
    const QImage shot = view.grab().toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(44, 29), QPoint(13, 8)}) {
        const TColor expected = (at.x() + at.y()) % 2 == 0 ? kLight : kDark;
        for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
            EXPECT_EQ(PixelAt(shot, at.x() * 2 + d.x(), at.y() * 2 + d.y()), expected)
                << at.x() << "," << at.y();
        }
    }
}

}  // namespace
