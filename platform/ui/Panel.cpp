/*
 * Paints a panel as a filled rectangle with up to two nested bevels and a centred caption. The
 * bevel settings also determine the contents margins, so the setters for them go through
 * UpdateClientArea, which keeps the painted border and the client area in step. Colour and caption
 * do not affect the layout and only ask for a repaint.
 */
#include "platform/ui/Panel.h"

#include <QPainter>

#include "platform/ui/SystemColors.h"

namespace {

// Draws one bevel of the given width just inside rect; a raised bevel is light on its top
// and left edges and dark on the others, a lowered one the other way round.
void DrawBevel(QPainter& painter, const QPalette& palette, QRect rect, TBevelCut cut, int width) {
    if (cut == TBevelCut::None) {
        return;
    }
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor& topLeft = cut == TBevelCut::Raised ? light : dark;
    const QColor& bottomRight = cut == TBevelCut::Raised ? dark : light;
    // Each pass draws a one-pixel ring and shrinks the rectangle by one on every side: 100 x 40
    // becomes 98 x 38. The size test stops the loop when the bevel is wider than the space.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        // Drawn second, so the shared bottom-left and top-right corner pixels take this colour.
        painter.setPen(bottomRight);
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        rect.adjust(1, 1, -1, -1);
    }
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent), color_(ButtonFaceColor()) {
    UpdateClientArea();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    UpdateClientArea();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    UpdateClientArea();
}

void TPanel::SetBevelWidth(int width) {
    // Zero and negative widths become 1; a bevel is switched off with TBevelCut::None instead.
    bevelWidth_ = width < 1 ? 1 : width;
    UpdateClientArea();
}

int TPanel::BorderWidth() const {
    // With a bevel width of 2, both bevels give 4, one gives 2 and none gives 0.
    return (bevelOuter_ != TBevelCut::None ? bevelWidth_ : 0) +
           (bevelInner_ != TBevelCut::None ? bevelWidth_ : 0);
}

void TPanel::SetColor(TColor color) {
    color_ = color & kColorBits;
    update();
}

void TPanel::SetCaption(const std::string& caption) {
    caption_ = caption;
    update();
}

void TPanel::UpdateClientArea() {
    const int border = BorderWidth();
    // A changed margin makes Qt send ContentsRectChange, on which a child aligned as Client refits
    // itself.
    setContentsMargins(border, border, border, border);
    // Still needed when the margins stay equal, as when Raised becomes Lowered.
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    QRect edge = rect();
    DrawBevel(painter, palette(), edge, bevelOuter_, bevelWidth_);
    // Without an outer bevel the inner one moves out to the panel's edge, matching BorderWidth.
    if (bevelOuter_ != TBevelCut::None) {
        edge.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    }
    DrawBevel(painter, palette(), edge, bevelInner_, bevelWidth_);
    if (!caption_.empty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), Qt::AlignCenter, QString::fromStdString(caption_));
    }
}
