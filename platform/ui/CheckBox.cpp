#include "platform/ui/CheckBox.h"

TCheckBox::TCheckBox(QWidget* parent) : TButtonControl(parent) {}

void TCheckBox::SetChecked(bool checked) {
    setChecked(checked);
}
