/*
 * Exercises the picture view as a child of a real, shown panel: its placement, centring,
 * stretching, column limit, repainting and mouse reports. Drawing tests fill the picture with
 * pixels that encode their own coordinates, grab the whole panel and compare colours, so a wrong
 * sample or offset shows up as a wrong coordinate. Grabbed pixels are addressed in panel
 * coordinates, so the view's own offset is added to each point looked up.
 */
#include "platform/ui/pictures/Image.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/Panel.h"
#include "testsupport/GrabbedPixel.h"
#include "testsupport/PaintedBitmap.h"

namespace {

// Fills the picture with pixels whose red is x and green is y.
void FillNumbered(TPicture& picture, int width, int height) {
    // The constant blue of 1 keeps source pixel (0, 0) distinct from the black panel, which the
    // tests take to mean that nothing was drawn.
    Paint(picture.Bitmap(), width, height, [](int x, int y) {
        return RGB(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 1);
    });
    // Announced after the pixels are in place, so a repaint made in response finds the finished
    // picture.
    picture.Bitmap().Changed();
}

// The image view inside a black panel with a raised and a lowered bevel, as the demo has it.
class ImageTest : public testing::Test {
  protected:
    void SetUp() override {
        panel.resize(60, 40);
        panel.SetBevelInner(TBevelCut::Lowered);
        panel.SetColor(clBlack);
        panel.show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test grabs a panel
        // that never reached the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    QImage Grab() { return panel.grab().toImage(); }

    TPanel panel;
    // Owned by the panel as its Qt parent, so it is not deleted here. It must be declared after
    // panel, whose address it takes, and being created before SetUp shows the panel it becomes
    // visible along with it.
    TImage* image = new TImage(&panel);
};

TEST_F(ImageTest, AlignedToClientFillsThePanelInsideItsBevels) {
    image->SetAlign(TAlign::Client);
    EXPECT_EQ(image->Align(), TAlign::Client);
    // The bevels take 2 pixels on each side: 60 - 4 = 56 wide and 40 - 4 = 36 high.
    EXPECT_EQ(image->geometry(), QRect(2, 2, 56, 36));
    panel.resize(80, 50);
    EXPECT_EQ(image->geometry(), QRect(2, 2, 76, 46));

    image->SetAlign(TAlign::None);
    EXPECT_EQ(image->Align(), TAlign::None);
    image->SetBounds(-5, 3, 20, 10);
    // Without an alignment the panel's resize must leave the hand-set bounds alone, even a
    // negative left edge.
    panel.resize(60, 40);
    EXPECT_EQ(image->geometry(), QRect(-5, 3, 20, 10));
}

TEST_F(ImageTest, CentresThePictureWithTruncatingDivision) {
    struct Case {
        int viewW, viewH, pictureW, pictureH;
        QRect expected;
    };
    // The offset is (view - picture) / 2, rounded toward zero. An 11 wide picture gives 45 / 2 =
    // 22; a 61 wide one gives -5 / 2 = -2, where rounding down would give -3.
    const Case cases[] = {
        {56, 36, 10, 6, {23, 15, 10, 6}},     {56, 36, 11, 7, {22, 14, 11, 7}},
        {56, 36, 56, 36, {0, 0, 56, 36}},     {56, 36, 61, 41, {-2, -2, 61, 41}},
        {56, 36, 100, 36, {-22, 0, 100, 36}},
    };
    image->SetCenter(true);
    for (const Case& c : cases) {
        image->SetBounds(2, 2, c.viewW, c.viewH);
        FillNumbered(image->Picture(), c.pictureW, c.pictureH);
        EXPECT_EQ(image->PictureRect(), c.expected) << c.pictureW << "x" << c.pictureH;
    }
    image->SetCenter(false);
    // The last case's picture is still loaded; uncentred, it starts at the top-left corner and
    // keeps its full width of 100.
    EXPECT_EQ(image->PictureRect(), QRect(0, 0, 100, 36));
}

TEST_F(ImageTest, ShowsThePictureCentredOnItsParent) {
    image->SetAlign(TAlign::Client);  // 56 x 36 at 2, 2
    image->SetCenter(true);
    FillNumbered(image->Picture(), 10, 6);  // lands at 23, 15 in the view
    const QImage shot = Grab();
    EXPECT_EQ(PixelAt(shot, 2 + 23, 2 + 15), RGB(0, 0, 1));
    EXPECT_EQ(PixelAt(shot, 2 + 32, 2 + 20), RGB(9, 5, 1));
    EXPECT_EQ(PixelAt(shot, 2 + 22, 2 + 15), clBlack);  // the panel shows around it
    EXPECT_EQ(PixelAt(shot, 2 + 33, 2 + 20), clBlack);
}

TEST_F(ImageTest, StretchesByNearestNeighbour) {
    image->SetBounds(10, 5, 20, 12);
    image->SetStretch(true);
    FillNumbered(image->Picture(), 10, 4);  // doubled across, tripled down
    EXPECT_EQ(image->PictureRect(), QRect(0, 0, 20, 12));
    const QImage shot = Grab();
    EXPECT_EQ(PixelAt(shot, 10, 5), RGB(0, 0, 1));
    // View point (1, 2) is the last one covered by source pixel (0, 0), as each covers 2 x 3; the
    // next check, at view point (2, 3), is the first of source pixel (1, 1).
    EXPECT_EQ(PixelAt(shot, 11, 7), RGB(0, 0, 1));
    EXPECT_EQ(PixelAt(shot, 12, 8), RGB(1, 1, 1));
    EXPECT_EQ(PixelAt(shot, 29, 16), RGB(9, 3, 1));
    EXPECT_EQ(PixelAt(shot, 30, 16), clBlack);
}

// Only the picture's columns left of the limit are drawn, at its own size and stretched;
// the panel shows right of them.
TEST_F(ImageTest, DrawsOnlyTheColumnsLeftOfItsLimit) {
    struct Case {
        bool stretch;
        int limit;
    };
    // Limit 0 draws nothing, 10 is the picture's full width and -1 means no limit. Stretched to 56
    // pixels, limit 7 ends inside the view: x = 39 samples column 390 / 56 = 6 and is drawn, x =
    // 40 samples column 7 and is not.
    const Case cases[] = {{false, 0}, {false, 4}, {false, 10}, {true, 0},   {true, 1},
                          {true, 7},  {true, 9},  {true, 10},  {false, -1}, {true, -1}};
    image->SetAlign(TAlign::Client);  // 56 x 36 at 2, 2
    image->SetCenter(true);
    FillNumbered(image->Picture(), 10, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stretch ? "stretched" : "own size") + ", limit " +
                     std::to_string(c.limit));
        image->SetStretch(c.stretch);
        image->SetColumnLimit(c.limit);
        EXPECT_EQ(image->ColumnLimit(), c.limit);
        const QImage shot = Grab();
        const QRect target = image->PictureRect();
        int differences = 0;
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const int column = c.stretch ? x * 10 / target.width() : x;
                const int row = c.stretch ? y * 6 / target.height() : y;
                const TColor expected =
                    c.limit < 0 || column < c.limit
                        ? RGB(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), 1)
                        : clBlack;
                // Three offsets add up: the panel's bevels, the picture's place in the view and
                // the point within the picture.
                const QPoint at = QPoint(2, 2) + target.topLeft() + QPoint(x, y);
                // The count rises only on a mismatch, so at most three points are reported per
                // case instead of thousands.
                if (PixelAt(shot, at.x(), at.y()) != expected && differences++ < 3) {
                    ADD_FAILURE() << "view " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(ImageTest, AnEmptyPictureShowsTheParent) {
    image->SetAlign(TAlign::Client);
    image->SetStretch(true);
    EXPECT_TRUE(image->PictureRect().isEmpty());
    EXPECT_EQ(PixelAt(Grab(), 30, 20), clBlack);
    FillNumbered(image->Picture(), 3, 3);
    // A picture emptied after being filled must leave nothing behind, just like one never filled.
    image->Picture().Clear();
    EXPECT_EQ(PixelAt(Grab(), 30, 20), clBlack);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // Returning false lets the event go on to the widget, so counting does not suppress the
        // painting.
        return false;
    }
};

TEST_F(ImageTest, RepaintsWhenThePictureChanges) {
    image->SetAlign(TAlign::Client);
    FillNumbered(image->Picture(), 4, 4);
    // Delivers the paints still pending from the alignment and the fill before counting starts;
    // the second round below then proves that an idle view does not repaint by itself.
    QCoreApplication::processEvents();
    PaintCounter counter;
    image->installEventFilter(&counter);
    QCoreApplication::processEvents();
    ASSERT_EQ(counter.paints, 0);

    // Drawing through the canvas must trigger the repaint without an explicit call to Changed.
    image->Picture().Bitmap().Canvas().FillRect(Bounds(0, 0, 2, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    image->Picture().Clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 2);
    image->removeEventFilter(&counter);
}

// The owner hears of every button going down and up with the point in the view's
// coordinates, and the parent still gets the events.
TEST_F(ImageTest, ReportsButtonsGoingDownAndUp) {
    image->SetBounds(10, 5, 30, 20);
    std::vector<std::string> heard;
    // Builds a handler that logs its label, the button's numeric value (left is 1, right is 2) and
    // the point. It holds heard by reference, so calls to both handlers land in one list in the
    // order they happen.
    const auto hear = [&heard](const char* what) {
        return [&heard, what](TImage&, Qt::MouseButton button, int x, int y) {
            heard.push_back(std::string(what) + " " + std::to_string(button) + " " +
                            std::to_string(x) + "," + std::to_string(y));
        };
    };
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(3, 4));  // no handlers: nothing breaks
    image->OnMouseDown = hear("down");
    image->OnMouseUp = hear("up");
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(3, 4));
    // Released away from the press, to show that the up report carries its own point.
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(25, 19));
    QTest::mouseClick(image, Qt::RightButton, {}, QPoint(1, 0));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"down 1 3,4", "up 1 25,19", "down 2 1,0", "up 2 1,0"}));

    // A parent that listens still hears the press.
    struct PressCounter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            presses += event->type() == QEvent::MouseButtonPress;
            return false;
        }
    } counter;
    // The filter sits on the panel, so it counts a press only if the view passed the event up,
    // here with OnMouseDown still set.
    panel.installEventFilter(&counter);
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(3, 4));
    panel.removeEventFilter(&counter);
    EXPECT_EQ(counter.presses, 1);
}

}  // namespace
