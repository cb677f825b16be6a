/*
 * Checks that a panel's bevels take their space from the client area and are painted in the right
 * colours, by setting the bevels on a panel and reading its geometry or a grabbed image.
 */
#include "platform/ui/Panel.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/SystemColors.h"
#include "testsupport/GrabbedPixel.h"

namespace {

TEST(Panel, ClientAreaLiesInsideTheBevels) {
    struct Case {
        TBevelCut outer, inner;
        int width;
        int border;
    };
    const Case cases[] = {
        {TBevelCut::None, TBevelCut::None, 1, 0},      {TBevelCut::Raised, TBevelCut::None, 1, 1},
        {TBevelCut::Raised, TBevelCut::Lowered, 1, 2}, {TBevelCut::None, TBevelCut::Lowered, 3, 3},
        {TBevelCut::Lowered, TBevelCut::Raised, 2, 4},
    };
    for (const Case& c : cases) {
        TPanel panel;
        panel.resize(50, 30);
        panel.SetBevelOuter(c.outer);
        panel.SetBevelInner(c.inner);
        panel.SetBevelWidth(c.width);
        // Each bevel that is not None adds one bevel width: two bevels of width 2 give 4, leaving
        // 42 x 22 of the 50 x 30 panel.
        EXPECT_EQ(panel.BorderWidth(), c.border);
        EXPECT_EQ(panel.contentsRect(),
                  QRect(c.border, c.border, 50 - 2 * c.border, 30 - 2 * c.border));
    }
}

TEST(Panel, DrawsARaisedOuterAndALoweredInnerBevelAroundItsColour) {
    TPanel panel;
    panel.resize(20, 10);
    panel.SetBevelOuter(TBevelCut::Raised);
    panel.SetBevelInner(TBevelCut::Lowered);
    panel.SetColor(RGB(10, 20, 30));
    const QImage shot = panel.grab().toImage();
    const TColor light = ToTColor(panel.palette().color(QPalette::Light));
    const TColor dark = ToTColor(panel.palette().color(QPalette::Dark));
    // If the palette gave both the same colour, the edge checks below could not tell raised from
    // lowered.
    ASSERT_NE(light, dark);
    EXPECT_EQ(PixelAt(shot, 5, 0), light);   // outer, top
    EXPECT_EQ(PixelAt(shot, 0, 5), light);   // outer, left
    EXPECT_EQ(PixelAt(shot, 5, 9), dark);    // outer, bottom
    EXPECT_EQ(PixelAt(shot, 19, 5), dark);   // outer, right
    // The lowered bevel swaps the two colours. It lies one pixel in, since the bevel width is left
    // at its default.
    EXPECT_EQ(PixelAt(shot, 5, 1), dark);    // inner, top
    EXPECT_EQ(PixelAt(shot, 18, 5), light);  // inner, right
    EXPECT_EQ(PixelAt(shot, 5, 5), RGB(10, 20, 30));
    EXPECT_EQ(panel.Color(), RGB(10, 20, 30));
}

}  // namespace
