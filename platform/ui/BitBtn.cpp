/*
 * Forwards Qt's click signal to a replaceable callback and wraps caption, picture and position.
 */
#include "platform/ui/BitBtn.h"

#include <QIcon>

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        // Looked up at each click, so OnClick may be set or replaced after construction.
        if (OnClick) {
            OnClick(*this);
        }
    });
}

void TBitBtn::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
}

void TBitBtn::SetGlyph(const QPixmap& normal, const QPixmap& disabled) {
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    setIcon(icon);
    // Without this the style's default icon size would apply and could shrink the glyph.
    setIconSize(normal.size());
}

void TBitBtn::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}
