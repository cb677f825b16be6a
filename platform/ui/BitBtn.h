#pragma once

#include <QPixmap>
#include <QPushButton>
#include <functional>
#include <string>

// A push button that shows a small picture (its glyph) beside its caption. The glyph has
// one picture for the enabled button and one for the disabled button.
class TBitBtn : public QPushButton {
    Q_OBJECT

  public:
    explicit TBitBtn(QWidget* parent = nullptr);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption);
    void SetGlyph(const QPixmap& normal, const QPixmap& disabled);
    void SetBounds(int left, int top, int width, int height);

    // Called when the button is clicked, with the mouse or the keyboard.
    std::function<void(TBitBtn& sender)> OnClick;
};
