#pragma once

#include <QTabWidget>

class TTabSheet;

// A set of pages of which one shows at a time, chosen by its tab; the tabs sit at the
// bottom.
class TPageControl : public QTabWidget {
    Q_OBJECT

  public:
    explicit TPageControl(QWidget* parent = nullptr);

    int PageCount() const { return count(); }
    // EListError outside 0 .. PageCount - 1.
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    // Shows page, which must be one of this control's pages; nullptr is ignored.
    void SetActivePage(TTabSheet* page);
};
