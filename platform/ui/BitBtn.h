#pragma once

#include <QPixmap>
#include <QPushButton>

#include "platform/ui/ButtonControl.h"

// A push button that shows a small picture (its glyph) beside its caption. The glyph has
// one picture for the enabled button and one for the disabled button. OnClick is called
// when the button is clicked, with the mouse or the keyboard.
class TBitBtn : public TButtonControl<TBitBtn, QPushButton> {
    Q_OBJECT

  public:
    explicit TBitBtn(QWidget* parent = nullptr);

    void SetGlyph(const QPixmap& normal, const QPixmap& disabled);
};
