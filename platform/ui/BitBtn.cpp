#include "platform/ui/BitBtn.h"

#include <QIcon>

TBitBtn::TBitBtn(QWidget* parent) : TButtonControl(parent) {}

void TBitBtn::SetGlyph(const QPixmap& normal, const QPixmap& disabled) {
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    setIcon(icon);
    // Without this the style's default icon size would apply and could shrink the glyph.
    setIconSize(normal.size());
}
