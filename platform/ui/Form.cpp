/*
 * Sets up a fixed-size dialog window, its background colour, and its centring on first show.
 */
#include "platform/ui/Form.h"

#include <QScreen>

#include "platform/ui/SystemColors.h"

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window), color_(ButtonFaceColor()) {
    // CustomizeWindowHint drops the default decorations, so only the hints listed here apply.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetColor(color_);
}

void TForm::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetClientSize(int width, int height) {
    setFixedSize(width, height);
}

void TForm::SetColor(TColor color) {
    color_ = color & kColorBits;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(color_));
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm::showEvent(QShowEvent* event) {
    // The whole frame is centred, not just the client area. On an available area of 1920 x 1040 at
    // the origin, a 400 x 300 frame lands at (760, 370).
    if (centered_ && !shownBefore_) {
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    // Set whether or not the window was centred, so asking for centring after the first show has
    // no effect.
    shownBefore_ = true;
    QWidget::showEvent(event);
}
