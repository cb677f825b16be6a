/*
 * Checks how ToQImage copies and StretchToQImage scales a bitmap, by giving source pixels colours
 * that encode their own coordinates and reading those back from the result. Numbered builds the
 * source and SourceOf decodes a result pixel, so an expectation states which source pixel must
 * appear where. Clipped and empty results are judged by size or nullness, and a partly scaled
 * picture by comparison with the whole one.
 */
#include "platform/ui/pictures/BitmapImage.h"
#include "testsupport/PaintedBitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bitmap whose pixel (x, y) has red x and green y, so every sample names its source.
std::unique_ptr<TBitmap> Numbered(int width, int height) {
    // Coordinates are narrowed to eight bits, so a colour names one source pixel only while the
    // bitmap is at most 256 pixels a side.
    return PaintedBitmap(width, height, [](int x, int y) {
        return RGB(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7);
    });
}

QPoint SourceOf(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return QPoint(qRed(pixel), qGreen(pixel));
}

TEST(BitmapImage, CopiesAPartAsOpaquePixels) {
    const auto bitmap = Numbered(5, 4);
    const QImage image = ToQImage(*bitmap, Bounds(1, 2, 3, 2));
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(SourceOf(image, 0, 0), QPoint(1, 2));
    EXPECT_EQ(SourceOf(image, 2, 1), QPoint(3, 3));
    EXPECT_EQ(qAlpha(image.pixel(2, 1)), 255);
    EXPECT_EQ(qBlue(image.pixel(2, 1)), 7);
}

TEST(BitmapImage, ClipsThePartToTheBitmap) {
    const auto bitmap = Numbered(5, 4);
    // Columns -2 to 1 and rows -1 to 1 are asked for; only 0 and 1 of each exist, hence 2 x 2.
    EXPECT_EQ(ToQImage(*bitmap, Bounds(-2, -1, 4, 3)).size(), QSize(2, 2));
    EXPECT_EQ(ToQImage(*bitmap, Bounds(4, 3, 10, 10)).size(), QSize(1, 1));
    EXPECT_TRUE(ToQImage(*bitmap, Bounds(5, 0, 2, 2)).isNull());
    EXPECT_TRUE(ToQImage(TBitmap()).isNull());
}

TEST(BitmapImage, StretchesByNearestNeighbour) {
    struct Case {
        int sourceW, sourceH, width, height;
        QPoint at;
        QPoint source;
    };
    // The expected source index is position * source size / result size, rounded down: at (2, 3)
    // in the doubled picture, 2 * 4 / 8 = 1 and 3 * 4 / 8 = 1.
    const Case cases[] = {
        {4, 4, 8, 8, {0, 0}, {0, 0}},  // doubled: every source pixel covers 2 x 2
        {4, 4, 8, 8, {1, 1}, {0, 0}},   {4, 4, 8, 8, {2, 3}, {1, 1}},
        {4, 4, 8, 8, {7, 7}, {3, 3}},   {10, 10, 7, 7, {6, 6}, {8, 8}},  // shrunk: 6 * 10 / 7
        {10, 10, 7, 7, {1, 0}, {1, 0}},                                  // 10 / 7 = 1
        {3, 1, 2, 5, {1, 4}, {1, 0}},                                    // one row stretched tall
    };
    for (const Case& c : cases) {
        const auto bitmap = Numbered(c.sourceW, c.sourceH);
        const QImage image =
            StretchToQImage(*bitmap, c.width, c.height, QRect(0, 0, c.width, c.height));
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_EQ(SourceOf(image, c.at.x(), c.at.y()), c.source)
            << c.sourceW << "x" << c.sourceH << " -> " << c.width << "x" << c.height << " at "
            << c.at.x() << "," << c.at.y();
    }
}

TEST(BitmapImage, StretchedPartMatchesTheWholeScaledPicture) {
    const auto bitmap = Numbered(10, 9);
    const QImage whole = StretchToQImage(*bitmap, 23, 17, QRect(0, 0, 23, 17));
    const QImage part = StretchToQImage(*bitmap, 23, 17, QRect(5, 4, 100, 100));
    // The requested area runs past the scaled picture and is cut to it: 23 - 5 = 18 columns and 17
    // - 4 = 13 rows.
    ASSERT_EQ(part.size(), QSize(18, 13));
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            ASSERT_EQ(part.pixel(x, y), whole.pixel(x + 5, y + 4)) << x << "," << y;
        }
    }
    EXPECT_TRUE(StretchToQImage(*bitmap, 23, 17, QRect(30, 0, 5, 5)).isNull());
    EXPECT_TRUE(StretchToQImage(TBitmap(), 23, 17, QRect(0, 0, 5, 5)).isNull());
}

}  // namespace
