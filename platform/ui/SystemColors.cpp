/*
 * Colours are read from the application palette on each call, so a palette change shows at the
 * next query. PaletteColor takes the active group even while the window is inactive, and
 * conversion drops alpha.
 */
#include "platform/ui/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

TColor PaletteColor(QPalette::ColorRole role) {
    return ToTColor(QGuiApplication::palette().color(QPalette::Active, role));
}

}  // namespace

QColor ToQColor(TColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

TColor ToTColor(const QColor& color) {
    return static_cast<TColor>(color.rgb()) & kColorBits;
}

TColor ButtonFaceColor() {
    return PaletteColor(QPalette::Button);
}

TColor HighlightColor() {
    return PaletteColor(QPalette::Highlight);
}

TColor HighlightTextColor() {
    return PaletteColor(QPalette::HighlightedText);
}
