/*
 * Turns the showroom's notifications into changes of the two bands, and passes what the user picks
 * in the strip back to the showroom. Showing or hiding a band is followed by Arrange, which works
 * out the stack afresh from the bands' hidden flags, so those must be set before it runs. Codes
 * are read from the showroom when needed and not kept here.
 */
#include "decorview/ShowroomBands.h"

#include "decorview/DesignCompare.h"
#include "decorview/ShortlistStrip.h"
#include "decorview/WindowLayout.h"
#include "platform/ui/ExceptionReport.h"
#include "platform/ui/Form.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "showroom/Showroom.h"

ShowroomBands::ShowroomBands(TForm& window, TImage& view, QWidget& lowerStrip,
                             showroom::Showroom& room, std::function<void()> focusBack,
                             std::function<int(int)> placeSide)
    : window_(window),
      lowerStrip_(lowerStrip),
      room_(room),
      focusBack_(std::move(focusBack)),
      placeSide_(std::move(placeSide)),
      compare_(new DesignCompare(view, window)),
      strip_(new ShortlistStrip(&window)) {
    strip_->OnChoose = [this](int index) {
        RunGuarded([this, index] { room_.ShowShortlisted(index); });
    };
    // The row stays in the strip until ShortlistRemoved takes it out.
    strip_->OnRemove = [this](int index) { room_.RemoveFromShortlist(index); };
}

CompareBar& ShowroomBands::Bar() {
    return compare_->Bar();
}

int ShowroomBands::Divider() const {
    return compare_->Divider();
}

void ShowroomBands::AppendTabOrder(QWidget* last) {
    QWidget::setTabOrder(last, strip_);
    QWidget::setTabOrder(strip_, &compare_->Bar());
}

// ---- two designs compared: A kept by the showroom, B the design on show

void ShowroomBands::DesignChanged() {
    if (compare_->Active()) {
        compare_->SetCodeB(room_.CurrentCode());
    }
}

void ShowroomBands::ComparisonChanged() {
    if (room_.ComparingDesigns()) {
        compare_->Begin(*room_.PictureA(), room_.CodeA(), room_.CurrentCode());
        Arrange();
        compare_->Bar().setFocus(Qt::OtherFocusReason);
        return;
    }
    if (compare_->Active()) {
        // Read before End, as a widget that gets hidden loses the focus.
        const bool hadFocus = compare_->Bar().hasFocus();
        compare_->End();
        Arrange();
        // The keys go back to the window rather than to nowhere.
        if (hadFocus && focusBack_) {
            focusBack_();
        }
    }
}

// ---- the shortlist

void ShowroomBands::ShortlistAppended(const TBitmap& picture, const std::string& code) {
    strip_->Append(ToQImage(picture), code);
    // isHidden is the strip's own flag; isVisible would also be false while the window itself is
    // not shown.
    if (strip_->isHidden()) {
        strip_->show();
        Arrange();
    }
}

void ShowroomBands::ShortlistRemoved(int index) {
    strip_->Remove(index);
    // Asks the showroom's list, so the entry must have left that list before this call.
    if (room_.Shortlist().empty()) {
        strip_->hide();
        Arrange();
    }
}

void ShowroomBands::ShortlistSelected(int index) {
    strip_->setCurrentRow(index);
}

void ShowroomBands::ShortlistReplaced(const std::vector<TBitmap>& pictures) {
    strip_->clear();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Codes are matched to pictures by index, so the showroom must already hold the new list,
        // in the pictures' order.
        strip_->Append(ToQImage(pictures[i]), room_.ShortlistCode(static_cast<int>(i)));
    }
    strip_->setVisible(!pictures.empty());
    Arrange();
}

void ShowroomBands::Arrange() {
    // top runs down the window: with the strip alone showing, the lower strip lands at
    // kImageP.height + 80.
    int top = layout::kImageP.height;
    QWidget* const bands[] = {&compare_->Bar(), strip_};
    for (QWidget* band : bands) {
        if (!band->isHidden()) {
            const int height = band == strip_ ? ShortlistStrip::kHeight : CompareBar::kHeight;
            band->setGeometry(0, top, layout::kClientWidth, height);
            top += height;
        }
    }
    lowerStrip_.move(layout::kPanel2.left, top);
    const int height = top + layout::kPanel2.height;
    window_.SetClientSize(layout::kClientWidth + (placeSide_ ? placeSide_(height) : 0), height);
}
