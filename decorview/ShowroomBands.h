#pragma once

#include <functional>
#include <string>
#include <vector>

#include "showroom/ShowroomListener.h"

class CompareBar;
class DesignCompare;
class QWidget;
class ShortlistStrip;
class TForm;
class TImage;

namespace showroom {
class Showroom;
}

// The bands under the picture of the demo window, which take room there only while they
// show: the bar of two designs compared (DesignCompare.h, over the picture view) and the
// shortlist's strip (ShortlistStrip.h). They draw what the showroom holds; the strip's
// choices go to it. Each band shown pushes the lower strip down and the window grows by its
// height, and by the width of the column beside the pickers where one shows. The bands are
// owned by the window as their Qt parent.
class ShowroomBands : public showroom::ShowroomListener {
  public:
    // lowerStrip is the window's control under the bands; focusBack gives the keys back to
    // the window when a comparison that had them ends; placeSide places the column beside
    // the pickers for a window of the client height given and returns its width (0 when it
    // does not show).
    ShowroomBands(TForm& window, TImage& view, QWidget& lowerStrip, showroom::Showroom& room,
                  std::function<void()> focusBack, std::function<int(int)> placeSide);

    CompareBar& Bar();
    // The divider between A and B, in picture columns (A left of it).
    int Divider() const;
    ShortlistStrip& Strip() { return *strip_; }
    // Chains the bands after last in the tab order: the shortlist, then the divider's bar.
    void AppendTabOrder(QWidget* last);
    // Places the bands that show above the lower strip, and sizes the window to hold them and
    // the column beside the pickers; the window asks again when that column comes or goes.
    void Arrange();

    void DesignChanged() override;
    void ComparisonChanged() override;
    void ShortlistAppended(const TBitmap& picture, const std::string& code) override;
    void ShortlistRemoved(int index) override;
    void ShortlistSelected(int index) override;
    void ShortlistReplaced(const std::vector<TBitmap>& pictures) override;

  private:
    TForm& window_;
    QWidget& lowerStrip_;
    showroom::Showroom& room_;
    std::function<void()> focusBack_;
    std::function<int(int)> placeSide_;
    DesignCompare* compare_;
    ShortlistStrip* strip_;
};
