/*
 * The page keeps neither its caption nor its index: both are looked up in the control on each
 * call, so they stay right when tabs move.
 */
#include "platform/ui/TabSheet.h"

#include "platform/ui/PageControl.h"

TTabSheet::TTabSheet(TPageControl& pageControl, const std::string& caption)
    : pageControl_(pageControl) {
    pageControl.addTab(this, QString::fromStdString(caption));
}

std::string TTabSheet::Caption() const {
    return pageControl_.tabText(PageIndex()).toStdString();
}

void TTabSheet::SetCaption(const std::string& caption) {
    pageControl_.setTabText(PageIndex(), QString::fromStdString(caption));
}

int TTabSheet::PageIndex() const {
    return pageControl_.indexOf(this);
}
