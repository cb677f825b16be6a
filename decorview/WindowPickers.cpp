// The demo window's pages and pickers: one of each a surface of the scene on show, the named
// ones first; the rows of the design on show; a picker's context menu; and what screen
// readers hear of them: each picker named by its surface and each of its rows by its finish
// (the rows reach the readers through platform/ui/pictures/ListBoxAccessible.h).

#include <QMenu>
#include <algorithm>

#include "decorview/decorviewU.h"
#include "imglib/MaskedImageList.h"
#include "platform/ui/ExceptionReport.h"

void TForm1::ArrangePages() {
    for (TTabSheet* page : extraPages_) {
        delete page;  // with its picker; the page control lets its tab go
    }
    extraPages_.clear();
    const scene::SceneDescription& description = showroom_->Description();
    const std::size_t surfaces = description.surfaces.size();
    TTabSheet* const named[] = {CabinetTS, CountertopTS, FloorTS};
    TListBox* const namedPickers[] = {CabinetLB, CountertopLB, FloorLB};
    pages_.clear();
    pickers_.clear();
    for (std::size_t i = 0; i < 3; ++i) {
        const int index = TexturePC->indexOf(named[i]);
        if (i >= surfaces) {
            if (index >= 0) {
                TexturePC->removeTab(index);
            }
            continue;
        }
        const QString caption = QString::fromStdString(description.surfaces[i].tabName);
        if (index < 0) {
            TexturePC->insertTab(static_cast<int>(i), named[i], caption);
        }
        named[i]->SetCaption(description.surfaces[i].tabName);
        pages_.push_back(named[i]);
        pickers_.push_back(namedPickers[i]);
    }
    for (std::size_t i = 3; i < surfaces; ++i) {
        auto* page = new TTabSheet(*TexturePC, description.surfaces[i].tabName);
        extraPages_.push_back(page);
        pages_.push_back(page);
        pickers_.push_back(CreatePicker(*page));
    }
    SetTabOrder();
    NameControlsForScreenReaders();
}

// ---- the scene's layers and pickers: the showroom builds the layers, the window binds
// each to its picker and fills the picker with the layer's thumbnails

void TForm1::BuildLayer(int surface, TListBox* picker) {
    Scene->GetLayer(surface).SetListBox(picker);
}

void TForm1::BuildCabinetLayer() {
    BuildLayer(0, CabinetLB);
}

void TForm1::BuildCountertopLayer() {
    BuildLayer(1, CountertopLB);
}

void TForm1::BuildFloorLayer() {
    BuildLayer(2, FloorLB);
}

void TForm1::FillPicker(int surface, TListBox& picker) {
    for (TImageDataItem* item : showroom_->Thumbnails(surface)) {
        picker.AddItem(item->ImageName(), item);
    }
}

void TForm1::FillCabinetPicker() {
    FillPicker(0, *CabinetLB);
}

void TForm1::FillCountertopPicker() {
    FillPicker(1, *CountertopLB);
}

void TForm1::FillFloorPicker() {
    FillPicker(2, *FloorLB);
}

// The base picture alone and the first row of every picker highlighted.
void TForm1::ResetScene() {
    showroom_->ResetAll();
}

int TForm1::LayerOfPicker(const TListBox& picker) const {
    const auto at = std::find(pickers_.begin(), pickers_.end(), &picker);
    return at == pickers_.end() ? -1 : static_cast<int>(at - pickers_.begin());
}

void TForm1::ShowDesignRows() {
    const Design& design = CurrentDesign();
    for (std::size_t i = 0; i < pickers_.size() && i < std::size_t(design.LayerCount()); ++i) {
        pickers_[i]->SetItemIndex(design.HighlightedRow(static_cast<int>(i)));
    }
}

// A picker's menu names its surface as the scene on show does, so it is made when asked.
void TForm1::ShowPickerMenu(TListBox& picker, const QPoint& at) {
    const int layer = LayerOfPicker(picker);
    if (layer < 0 || layer >= showroom_->SurfaceCount()) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::string& surface =
        showroom_->Description().surfaces[static_cast<std::size_t>(layer)].displayName;
    QAction* reset =
        menu->addAction(QString::fromStdString(showroom::ResetSurfaceCaption(surface)));
    connect(reset, &QAction::triggered, this,
            [this, layer] { RunGuarded([this, layer] { ResetSurface(layer); }); });
    // A scroll area reports the point in its viewport's coordinates.
    menu->popup(picker.viewport()->mapToGlobal(at));
}

void TForm1::NameControlsForScreenReaders() {
    const scene::SceneDescription& description = showroom_->Description();
    for (std::size_t layer = 0; layer < pickers_.size() && layer < description.surfaces.size();
         ++layer) {
        TListBox* picker = pickers_[layer];
        picker->setAccessibleName(QString::fromStdString(description.surfaces[layer].displayName));
        // The finish's name as the tooltips give it; a finish without one is called by its
        // thumbnail, as the library stores it. The picker's layer is looked up when asked, as
        // the next library may have fewer surfaces.
        picker->OnItemName = [this](TListBox& sender, int row) {
            return showroom_->FinishName(LayerOfPicker(sender), row);
        };
    }
}
