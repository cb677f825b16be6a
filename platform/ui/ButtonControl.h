#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

// What our buttons (TBitBtn, TCheckBox) add to their Qt button alike: the caption is the
// button's text, SetBounds places it in its parent, and OnClick is called after every click,
// with the mouse or the keyboard, with the button itself (Self, the control's own class) as
// sender. Not a QObject class of its own: Self declares Q_OBJECT.
template <class Self, class QtButton>
class TButtonControl : public QtButton {
  public:
    explicit TButtonControl(QWidget* parent) : QtButton(parent) {
        QObject::connect(this, &QAbstractButton::clicked, this, [this] {
            if (OnClick) {
                OnClick(static_cast<Self&>(*this));
            }
        });
    }

    std::string Caption() const { return this->text().toStdString(); }
    void SetCaption(const std::string& caption) { this->setText(QString::fromStdString(caption)); }
    void SetBounds(int left, int top, int width, int height) {
        this->setGeometry(left, top, width, height);
    }

    std::function<void(Self& sender)> OnClick;
};
