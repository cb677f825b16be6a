#pragma once

#include <QWidget>
#include <string>

#include "platform/core/Color.h"

enum class TBevelCut { None, Lowered, Raised };

// A plain rectangular container with an optional caption and up to two bevels: the outer
// one along the edge, the inner one just inside it. The client area, where aligned
// children go, lies inside both bevels.
class TPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    // Pixels taken from each side by the bevels.
    int BorderWidth() const;

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void UpdateClientArea();

    TBevelCut bevelOuter_ = TBevelCut::Raised;
    TBevelCut bevelInner_ = TBevelCut::None;
    int bevelWidth_ = 1;
    TColor color_;
    std::string caption_;
};
