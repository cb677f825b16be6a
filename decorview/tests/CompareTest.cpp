// Two designs compared side by side, driven by real keys, clicks and drags: every view
// pixel is A's left of the divider and B's right of it, at any zoom, as the divider moves.

#include <QLabel>
#include <QScrollArea>

#include "decorview/DesignCompare.h"
#include "decorview/ShortlistStrip.h"
#include "decorview/tests/ShowroomFixture.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "scene/DesignCode.h"

using namespace decorviewtest;

namespace {

using Clicks = std::vector<std::pair<int, int>>;
using scenebytes::TestScene;

// A band across the whole picture, so that A and B differ in every column, and a block.
TestScene BandScene() {
    TestScene scene;
    scene.base = {320, 240};
    const scenebytes::SurfacePlan plans[] = {{"Band", {320, 60}, 0, 0, 2},
                                             {"Block", {160, 120}, 80, 80, 2}};
    for (int s = 0; s < 2; ++s) {
        scene.surfaces.push_back(
            scenebytes::PlannedSurface(s, plans[s], plans[s].tab, plans[s].tab + " "));
    }
    return scene;
}

class CompareTest : public ShowroomTest {
  protected:
    void ExpectSplit(const QImage& a, const QImage& b) {
        ASSERT_TRUE(form->ComparingDesigns());
        ExpectView(a, b, form->CompareDivider());
    }

    // Every pixel the view shows of the picture: A's left of the divider, B's from it on,
    // sampled as the view scales (view column j shows picture column j * width / shown width).
    void ExpectView(const QImage& a, const QImage& b, int divider) {
        QCoreApplication::processEvents();
        const QImage shot = form->MainI->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect target = form->MainI->PictureRect();
        const QRect seen = target.intersected(form->MainI->rect());
        const bool stretched = form->MainI->Stretch();
        ASSERT_GE(divider, 0);
        ASSERT_LE(divider, a.width());
        int differences = 0;
        for (int y = seen.top(); y <= seen.bottom(); ++y) {
            const int v = y - target.top();
            const int py = stretched ? v * a.height() / target.height() : v;
            for (int x = seen.left(); x <= seen.right(); ++x) {
                const int u = x - target.left();
                const int px = stretched ? u * a.width() / target.width() : u;
                const QImage& side = px < divider ? a : b;
                const QRgb want = side.pixel(px, py) & 0xFFFFFF;
                const QRgb got = shot.pixel(x, y) & 0xFFFFFF;
                if (got != want && differences++ < 5) {
                    ADD_FAILURE() << "view " << x << "," << y << " (picture " << px << "," << py
                                  << ", divider " << divider << "): " << std::hex << got
                                  << " instead of " << want;
                }
            }
        }
        EXPECT_EQ(differences, 0);
    }

    // Drags the divider on the picture from one view column to another, in the band's rows.
    void Drag(int from, int to) {
        const int y = form->MainI->PictureRect().top() + 3;
        QTest::mousePress(form->MainI, Qt::LeftButton, {}, QPoint(from, y));
        QTest::mouseMove(form->MainI, QPoint((from + to) / 2, y));
        QTest::mouseMove(form->MainI, QPoint(to, y));
        QTest::mouseRelease(form->MainI, Qt::LeftButton, {}, QPoint(to, y));
    }

    static QImage Picture(const TestScene& scene, const Clicks& clicks) {
        const std::vector<std::uint32_t> pixels = scenebytes::FormulaPictureAfter(scene, clicks);
        QImage image(scene.base.width, scene.base.height, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                image.setPixel(x, y, 0xFF000000u | pixels[std::size_t(y * image.width() + x)]);
            }
        }
        return image;
    }
};

struct SplitCase {
    const char* name;
    bool large;  // the four-surface scene, larger than the view
    bool originalSize;
    Clicks a;
    Clicks b;  // clicked after the comparison began
};

// At 70 % and at its own size for a scene of the demo's size; whole and scrolled for a
// larger one. The split follows drags and keys; B follows the pickers.
TEST_F(CompareTest, TheSplitPictureIsAsLeftAndBsRight) {
    const SplitCase cases[] = {
        {"demo size at 70 %", false, false, {{0, 0}, {1, 1}}, {{0, 1}}},
        {"demo size at its own size", false, true, {{0, 0}, {1, 1}}, {{0, 1}}},
        {"large, whole", true, false, {}, {{3, 0}}},
        {"large at its own size, scrolled", true, true, {{0, 1}}, {{3, 0}, {0, 2}}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TestScene scene = c.large ? scenebytes::FourSurfaceScene() : BandScene();
        StartOn(WriteScene("scene.zrl", scene));
        if (c.originalSize) {
            QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
        }
        for (const auto& [surface, row] : c.a) {
            ChooseRow(surface, row);
        }
        const std::string codeA = form->CurrentDesignCode();
        const QImage a = Picture(scene, c.a);
        Key(Qt::Key_C);
        ASSERT_TRUE(form->ComparingDesigns());
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&form->CompareB()));
        EXPECT_EQ(form->CompareDivider(), scene.base.width / 2);
        Clicks clicksB = c.a;
        for (const auto& click : c.b) {
            ChooseRow(click.first, click.second);
            clicksB.push_back(click);
        }
        const QImage b = Picture(scene, clicksB);
        ExpectSplit(a, b);
        // The codes sit in the bar under the picture, not over it.
        EXPECT_EQ(form->CompareB().LabelA().text().toStdString(), "A: " + codeA);
        EXPECT_EQ(form->CompareB().LabelB().text().toStdString(),
                  "B: " + form->CurrentDesignCode());
        EXPECT_EQ(form->CompareB().geometry().top(), form->ImageP->geometry().bottom() + 1);

        // Drags to points across what the view shows, then back towards the left edge.
        const QRect seen =
            form->MainI->PictureRect().intersected(form->MainI->visibleRegion().boundingRect());
        for (const int eighths : {1, 6, 3}) {
            SCOPED_TRACE(eighths);
            form->CompareB().clearFocus();
            Drag(seen.center().x(), seen.left() + seen.width() * eighths / 8);
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&form->CompareB()));
            ExpectSplit(a, b);
        }
        const int dragged = form->CompareDivider();
        struct KeyStep {
            Qt::Key key;
            int expected;
        };
        const int width = scene.base.width;
        const KeyStep keys[] = {{Qt::Key_Right, dragged + 10},
                                {Qt::Key_Right, dragged + 20},
                                {Qt::Key_Left, dragged + 10},
                                {Qt::Key_Home, 0},
                                {Qt::Key_Left, 0},
                                {Qt::Key_Right, 10},
                                {Qt::Key_End, width},
                                {Qt::Key_Right, width},
                                {Qt::Key_Left, width - 10}};
        for (const KeyStep& step : keys) {
            SCOPED_TRACE(step.expected);
            Key(step.key);
            EXPECT_EQ(form->CompareDivider(), step.expected);
            ExpectSplit(a, b);
        }
        EXPECT_TRUE(reports.empty());
        form.reset();
    }
}

// While comparing, B is the design on show whatever changes it, a held button drags the
// divider instead of showing the bare room, and Esc ends with B on show.
TEST_F(CompareTest, BFollowsEveryChangeAndEscEndsWithB) {
    const TestScene scene = BandScene();
    StartOn(WriteScene("scene.zrl", scene));
    ChooseRow(1, 0);
    const QImage a = Picture(scene, {{1, 0}});
    ASSERT_TRUE(ChoosePictureMenu("Compare with..."));
    ASSERT_TRUE(form->ComparingDesigns());
    EXPECT_EQ(ClientHeight(), kStartHeight + CompareBar::kHeight);
    EXPECT_EQ(form->Panel2->geometry().top(), layout::kPanel2.top + CompareBar::kHeight);
    EXPECT_FALSE(ChoosePictureMenu("Compare with..."));

    // The pickers' arrow keys choose finishes as ever.
    ChooseRow(0, 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(form->CurrentDesign().Choice(0), 1);
    const int divider = form->CompareDivider();
    ExpectSplit(a, Picture(scene, {{1, 0}, {0, 0}, {0, 1}}));
    EXPECT_EQ(form->CompareDivider(), divider);
    EXPECT_EQ(form->CompareB().LabelB().text().toStdString(), "B: a2-b1");
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    ExpectSplit(a, Picture(scene, {{1, 0}, {0, 0}}));
    EXPECT_EQ(form->CompareB().LabelB().text().toStdString(), "B: a1-b1");
    QTest::mouseClick(form->ResetBB, Qt::LeftButton);
    ExpectSplit(a, Picture(scene, {}));
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    const QImage b = Picture(scene, {{1, 0}, {0, 0}});

    // Held down on the picture, the button shows B, not the bare room.
    const QPoint at = form->MainI->PictureRect().center();
    QTest::mousePress(form->MainI, Qt::LeftButton, {}, at);
    EXPECT_EQ(ToQImage(Shown()), b);
    ExpectSplit(a, b);
    QTest::mouseRelease(form->MainI, Qt::LeftButton, {}, at);

    // The zoom changes under the comparison.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
        EXPECT_EQ(form->MainI->Stretch(), click == 1);
        ExpectSplit(a, b);
    }

    Key(Qt::Key_Escape);
    EXPECT_FALSE(form->ComparingDesigns());
    EXPECT_TRUE(form->CompareB().isHidden());
    EXPECT_EQ(ClientHeight(), kStartHeight);
    EXPECT_EQ(form->CurrentDesignCode(), "a1-b1");
    ExpectView(b, b, 0);
    // The menu that greyed "Compare with..." left C working.
    Key(Qt::Key_C);
    EXPECT_TRUE(form->ComparingDesigns());
    Key(Qt::Key_Escape);
    // Afterwards a held button shows the bare room again.
    QTest::mousePress(form->MainI, Qt::LeftButton, {}, at);
    EXPECT_EQ(ToQImage(Shown()), Picture(scene, {}));
    QTest::mouseRelease(form->MainI, Qt::LeftButton, {}, at);
    EXPECT_TRUE(reports.empty());
}

// The divider's bar comes after the layout's controls and the shortlist in the tab order;
// C is the window's wherever the focus is.
TEST_F(CompareTest, TheDividerComesLastInTheTabOrder) {
    StartOn(WriteScene("scene.zrl", BandScene()));
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    form->ShortlistS().setFocus();
    Key(Qt::Key_C);  // not a search in the strip
    ASSERT_TRUE(form->ComparingDesigns());
    form->TexturePC->SetActivePage(form->Pages().back());
    form->Pickers().back()->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&form->ShortlistS()));
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&form->CompareB()));
    Key(Qt::Key_Right);
    EXPECT_EQ(form->CompareDivider(), 170);

    // The same after another library, whose pages and pickers are laid out anew.
    const std::string other = WriteScene("other.zrl", scenebytes::FourSurfaceScene());
    form->AskLibraryFileName = [other](QWidget*) { return QString::fromStdString(other); };
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    form->OrigSizeCB->setFocus();
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Pickers()[0]);
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    form->TexturePC->SetActivePage(form->Pages().back());
    form->Pickers().back()->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&form->ShortlistS()));
}

}  // namespace
