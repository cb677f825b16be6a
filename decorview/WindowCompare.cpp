// Two designs side by side in the demo window (DesignCompare.h): A kept from when the
// comparison began, B the design on show, which every change of the user's moves on.

#include "decorview/DesignCompare.h"
#include "decorview/decorviewU.h"
#include "platform/ui/PageControl.h"

void TForm1::CompareDesigns() {
    if (!session_ || compare_->Active()) {
        return;
    }
    // A button held on the picture shows the bare room: A is the design.
    session_->EndCompare();
    const std::string code = CurrentDesignCode();
    compare_->Begin(session_->DesignPicture(), code, code);
    ArrangeBands();
    compare_->Bar().setFocus(Qt::OtherFocusReason);
}

void TForm1::EndCompareDesigns() {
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
    return compare_->Active();
}

int TForm1::CompareDivider() const {
    return compare_->Divider();
}

CompareBar& TForm1::CompareB() {
    return compare_->Bar();
}

void TForm1::ShowroomFollowDesign() {
    if (compare_ != nullptr && compare_->Active()) {
        compare_->SetCodeB(CurrentDesignCode());
    }
    QuoteFollowDesign();
}
