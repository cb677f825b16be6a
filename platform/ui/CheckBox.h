#pragma once

#include <QCheckBox>
#include <functional>
#include <string>

// A box the user ticks or clears, with its caption beside it.
class TCheckBox : public QCheckBox {
    Q_OBJECT

  public:
    explicit TCheckBox(QWidget* parent = nullptr);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption);
    bool Checked() const { return isChecked(); }
    // Changes the state without calling OnClick.
    void SetChecked(bool checked);
    void SetBounds(int left, int top, int width, int height);

    // Called after the user changed the state, with the mouse or the keyboard.
    std::function<void(TCheckBox& sender)> OnClick;
};
