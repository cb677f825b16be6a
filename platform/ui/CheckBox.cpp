/*
 * Wraps Qt's check box with a click callback, caption and bounds.
 */
#include "platform/ui/CheckBox.h"

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    // Qt emits clicked for user action but not for setChecked, which keeps SetChecked silent;
    // toggled would fire for both.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick) {
            OnClick(*this);
        }
    });
}

void TCheckBox::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
}

void TCheckBox::SetChecked(bool checked) {
    setChecked(checked);
}

void TCheckBox::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}
