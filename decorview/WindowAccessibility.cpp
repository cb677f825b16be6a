// What screen readers hear of the demo window: each picker named by its surface and each of
// its rows by its finish, and the picture by the design it shows (kept up to date by
// UpdatePictureHint, with its tooltip). The pickers' rows reach the readers through
// platform/ui/pictures/ListBoxAccessible.h.

#include "decorview/decorviewU.h"

void TForm1::NameControlsForScreenReaders() {
    MainI->setAccessibleName(tr("Design picture"));
    for (std::size_t layer = 0; layer < pickers_.size() && layer < description_.surfaces.size();
         ++layer) {
        TListBox* picker = pickers_[layer];
        picker->setAccessibleName(QString::fromStdString(description_.surfaces[layer].displayName));
        // The finish's name as the tooltips give it; a finish without one is called by its
        // thumbnail, as the library stores it. The picker's layer is looked up when asked, as
        // the next library may have fewer surfaces.
        picker->OnItemName = [this](TListBox& sender, int row) {
            const int at = LayerOfPicker(sender);
            return at >= 0 && at < static_cast<int>(description_.surfaces.size())
                       ? FinishName(at, row)
                       : std::string();
        };
    }
}
