/*
 * Checks the program's glyphs by their size and by the set of colours their visible pixels use, so
 * a test can bound the palette without comparing against stored pictures.
 */
#include "decorview/Glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

namespace {

// The distinct colours of the drawn (not transparent) pixels.
std::set<QRgb> Colours(const QPixmap& pixmap) {
    // ARGB32 keeps colours unmultiplied by alpha, so the values compare directly with qRgb
    // constants.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                colours.insert(image.pixel(x, y));
            }
        }
    }
    return colours;
}

TEST(Glyphs, AreSmallSixteenColourPicturesWithAGreyDisabledTwin) {
    for (const Glyph& glyph : {ResetSceneGlyph(), ExitGlyph()}) {
        EXPECT_EQ(glyph.normal.size(), QSize(18, 18));
        EXPECT_EQ(glyph.disabled.size(), QSize(18, 18));
        const std::set<QRgb> normal = Colours(glyph.normal);
        EXPECT_GE(normal.size(), 2u);
        EXPECT_LE(normal.size(), 16u);
        // qRgb gives alpha 255 and the set keeps alpha, so a half-transparent grey pixel would
        // fail here as surely as a third colour.
        EXPECT_EQ(Colours(glyph.disabled),
                  (std::set<QRgb>{qRgb(128, 128, 128), qRgb(255, 255, 255)}));
    }
    EXPECT_NE(ResetSceneGlyph().normal.toImage(), ExitGlyph().normal.toImage());
}

TEST(Glyphs, ProgramIconIsADrawnSixteenColourPicture) {
    const QPixmap icon = ProgramIcon();
    EXPECT_EQ(icon.size(), QSize(32, 32));
    const std::set<QRgb> colours = Colours(icon);
    EXPECT_GE(colours.size(), 3u);
    EXPECT_LE(colours.size(), 16u);
}

}  // namespace
