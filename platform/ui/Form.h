#pragma once

#include <QWidget>
#include <string>

#include "platform/core/Color.h"

// A top-level window with a fixed dialog frame: a caption with a close box, no minimise or
// maximise box, not resizable. Closing the last window ends the message loop.
class TForm : public QWidget {
    Q_OBJECT

  public:
    explicit TForm(QWidget* parent = nullptr);

    std::string Caption() const { return windowTitle().toStdString(); }
    void SetCaption(const std::string& caption);
    // The size of the area inside the frame; the window keeps it.
    void SetClientSize(int width, int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Centres the window on its screen when it is first shown.
    void SetCenteredOnScreen(bool centered) { centered_ = centered; }

    void Close() { close(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TColor color_;
    bool centered_ = false;
    bool shownBefore_ = false;
};
