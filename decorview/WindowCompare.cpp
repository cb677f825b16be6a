// Two designs side by side in the demo window (DesignCompare.h): A kept by the showroom from
// when the comparison began, B the design on show, which every change of the user's moves on.

#include "decorview/DesignCompare.h"
#include "decorview/decorviewU.h"
#include "platform/ui/PageControl.h"

void TForm1::CompareDesigns() {
    showroom_->CompareDesigns();
}

void TForm1::EndCompareDesigns() {
    showroom_->EndCompareDesigns();
}

void TForm1::ComparisonChanged() {
    if (showroom_->ComparingDesigns()) {
        compare_->Begin(*showroom_->PictureA(), showroom_->CodeA(), CurrentDesignCode());
        ArrangeBands();
        compare_->Bar().setFocus(Qt::OtherFocusReason);
        return;
    }
    if (compare_->Active()) {
        const bool hadFocus = compare_->Bar().hasFocus();
        compare_->End();
        ArrangeBands();
        // The keys go back to the picker on show rather than to nowhere.
        for (std::size_t i = 0; hadFocus && i < pages_.size(); ++i) {
            if (pages_[i] == TexturePC->ActivePage()) {
                pickers_[i]->setFocus(Qt::OtherFocusReason);
            }
        }
    }
}

bool TForm1::ComparingDesigns() const {
    return showroom_ != nullptr && showroom_->ComparingDesigns();
}

int TForm1::CompareDivider() const {
    return compare_->Divider();
}

CompareBar& TForm1::CompareB() {
    return compare_->Bar();
}
