#include "decorview/Glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kGlyphSize = 18;

// Colours of the sixteen-colour palette the glyphs are drawn in.
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

QImage BlankGlyph() {
    QImage image(kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The disabled look of a glyph: every drawn pixel becomes grey, with a white copy one
// pixel down and to the right, as if pressed into the button.
QPixmap Disabled(const QImage& normal) {
    QImage result = BlankGlyph();
    for (int y = 0; y < kGlyphSize; ++y) {
        for (int x = 0; x < kGlyphSize; ++x) {
            if (qAlpha(normal.pixel(x, y)) != 0 && x + 1 < kGlyphSize && y + 1 < kGlyphSize) {
                result.setPixelColor(x + 1, y + 1, kWhite);
            }
        }
    }
    for (int y = 0; y < kGlyphSize; ++y) {
        for (int x = 0; x < kGlyphSize; ++x) {
            if (qAlpha(normal.pixel(x, y)) != 0) {
                result.setPixelColor(x, y, kGrey);
            }
        }
    }
    return QPixmap::fromImage(result);
}

Glyph Finish(const QImage& normal) {
    return {QPixmap::fromImage(normal), Disabled(normal)};
}

}  // namespace

Glyph ResetSceneGlyph() {
    QImage image = BlankGlyph();
    QPainter painter(&image);
    // Three quarters of a ring, open at the top right, with the arrow head at its end.
    QPen ring(kGreen, 3, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(ring);
    painter.drawArc(QRect(3, 3, 12, 12), 100 * 16, 260 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    const QPoint head[] = {QPoint(7, 0), QPoint(12, 4), QPoint(7, 8)};
    painter.drawPolygon(head, 3);
    // A small picture in the middle: what the reset brings back.
    painter.setPen(kNavy);
    painter.setBrush(kYellow);
    painter.drawRect(QRect(7, 7, 4, 4));
    painter.end();
    return Finish(image);
}

Glyph ExitGlyph() {
    QImage image = BlankGlyph();
    QPainter painter(&image);
    // The door frame and the door standing open into the room.
    painter.setPen(kBlack);
    painter.setBrush(kSilver);
    painter.drawRect(QRect(2, 1, 9, 15));
    QPainterPath door;
    door.moveTo(2, 1);
    door.lineTo(7, 3);
    door.lineTo(7, 17);
    door.lineTo(2, 16);
    door.closeSubpath();
    painter.setBrush(kMaroon);
    painter.drawPath(door);
    painter.setPen(kYellow);
    painter.drawPoint(6, 10);
    // The arrow leaving through the doorway.
    painter.setPen(QPen(kRed, 2));
    painter.drawLine(QPoint(9, 9), QPoint(15, 9));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    const QPoint head[] = {QPoint(13, 5), QPoint(17, 9), QPoint(13, 13)};
    painter.drawPolygon(head, 3);
    painter.end();
    return Finish(image);
}

QPixmap ProgramIcon() {
    constexpr int kSize = 32;
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The floor: two rows of tiles.
    for (int x = 0; x < kSize; x += 8) {
        for (int y = 22; y < kSize; y += 5) {
            painter.fillRect(QRect(x, y, 8, 5), ((x / 8 + y / 5) % 2 == 0) ? kSilver : kGrey);
        }
    }
    // The cabinet: a countertop over two doors with their handles.
    painter.fillRect(QRect(3, 4, 26, 3), kNavy);
    painter.setPen(kBlack);
    painter.setBrush(kMaroon);
    painter.drawRect(QRect(5, 7, 10, 17));
    painter.drawRect(QRect(17, 7, 10, 17));
    painter.setPen(kYellow);
    painter.drawLine(QPoint(13, 13), QPoint(13, 17));
    painter.drawLine(QPoint(19, 13), QPoint(19, 17));
    painter.end();
    return QPixmap::fromImage(image);
}
