#pragma once

#include <QWidget>
#include <string>

class TPageControl;

// One page of a page control, with the caption its tab shows. The page adds itself to the
// control as its last page; the control owns it.
class TTabSheet : public QWidget {
    Q_OBJECT

  public:
    TTabSheet(TPageControl& pageControl, const std::string& caption);

    TPageControl& PageControl() const { return pageControl_; }
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    int PageIndex() const;

  private:
    TPageControl& pageControl_;
};
