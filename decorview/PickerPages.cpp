#include "decorview/PickerPages.h"

#include <QString>
#include <algorithm>

#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/pictures/ListBox.h"
#include "showroom/Showroom.h"

PickerPages::PickerPages(TPageControl& control, std::array<TTabSheet*, 3> named,
                         std::array<TListBox*, 3> namedPickers, const showroom::Showroom& room,
                         PickerMaker makePicker)
    : control_(control),
      named_(named),
      namedPickers_(namedPickers),
      room_(room),
      makePicker_(std::move(makePicker)),
      pages_(named.begin(), named.end()),
      pickers_(namedPickers.begin(), namedPickers.end()) {}

int PickerPages::LayerOf(const TListBox& picker) const {
    const auto at = std::find(pickers_.begin(), pickers_.end(), &picker);
    return at == pickers_.end() ? -1 : static_cast<int>(at - pickers_.begin());
}

void PickerPages::FocusActivePicker() {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i] == control_.ActivePage()) {
            pickers_[i]->setFocus(Qt::OtherFocusReason);
        }
    }
}

void PickerPages::Arrange() {
    for (TTabSheet* page : extraPages_) {
        delete page;  // with its picker; the page control lets its tab go
    }
    extraPages_.clear();
    const scene::SceneDescription& description = room_.Description();
    const std::size_t surfaces = description.surfaces.size();
    pages_.clear();
    pickers_.clear();
    for (std::size_t i = 0; i < named_.size(); ++i) {
        const int index = control_.indexOf(named_[i]);
        if (i >= surfaces) {
            if (index >= 0) {
                control_.removeTab(index);
            }
            continue;
        }
        const QString caption = QString::fromStdString(description.surfaces[i].tabName);
        if (index < 0) {
            control_.insertTab(static_cast<int>(i), named_[i], caption);
        }
        named_[i]->SetCaption(description.surfaces[i].tabName);
        pages_.push_back(named_[i]);
        pickers_.push_back(namedPickers_[i]);
    }
    for (std::size_t i = named_.size(); i < surfaces; ++i) {
        auto* page = new TTabSheet(control_, description.surfaces[i].tabName);
        extraPages_.push_back(page);
        pages_.push_back(page);
        pickers_.push_back(makePicker_(*page));
    }
    NameForScreenReaders();
}

void PickerPages::NameForScreenReaders() {
    const scene::SceneDescription& description = room_.Description();
    for (std::size_t layer = 0; layer < pickers_.size() && layer < description.surfaces.size();
         ++layer) {
        TListBox* picker = pickers_[layer];
        picker->setAccessibleName(QString::fromStdString(description.surfaces[layer].displayName));
        // The finish's name as the tooltips give it; a finish without one is called by its
        // thumbnail, as the library stores it. The picker's layer is looked up when asked, as
        // the next library may have fewer surfaces.
        picker->OnItemName = [this](TListBox& sender, int row) {
            return room_.FinishName(LayerOf(sender), row);
        };
    }
}

// The rows refer to the scene's thumbnails, which go with it.
void PickerPages::SceneClosing() {
    for (TListBox* picker : pickers_) {
        picker->Clear();
    }
}

// Each picker highlights the row of the design on show: the chosen one, or the first.
void PickerPages::DesignChanged() {
    const scene::Design& design = room_.Current();
    for (std::size_t i = 0; i < pickers_.size() && i < std::size_t(design.LayerCount()); ++i) {
        pickers_[i]->SetItemIndex(design.HighlightedRow(static_cast<int>(i)));
    }
}
