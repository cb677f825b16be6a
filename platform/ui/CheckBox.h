#pragma once

#include <QCheckBox>

#include "platform/ui/ButtonControl.h"

// A box the user ticks or clears, with its caption beside it. OnClick is called after the
// user changed the state, with the mouse or the keyboard.
class TCheckBox : public TButtonControl<TCheckBox, QCheckBox> {
    Q_OBJECT

  public:
    explicit TCheckBox(QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    // Changes the state without calling OnClick.
    void SetChecked(bool checked);
};
