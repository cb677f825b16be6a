#include "decorview/decorviewU.h"

#include <utility>

#include "decorview/PickerPages.h"
#include "decorview/PictureView.h"
#include "decorview/ShowroomBands.h"
#include "decorview/ThumbnailKey.h"
#include "decorview/WindowLayout.h"
#include "imglib/MaskedImageList.h"
#include "platform/ui/ExceptionReport.h"

TForm1::TForm1(QWidget* parent) : TForm1(DecorViewStart{}, parent) {}

TForm1::TForm1(DecorViewStart start, QWidget* parent) : TForm(parent), start_(std::move(start)) {
    CreateControls();
    RunGuarded([this] { FormCreate(); });
}

TForm1::~TForm1() {
    RunGuarded([this] { FormDestroy(); });
}

// ---- start-up and shut-down

void TForm1::FormCreate() {
    TexturePC->SetActivePage(CabinetTS);
    ImageP->SetColor(clBlack);
    // The showroom's library, not open until a library is: a start library that cannot be
    // opened leaves the window empty, with this library closed and no scene.
    Library = showroom_->Library();
    OpenLibrary(start_.library);
    if (!start_.design.empty()) {
        OpenDesign(start_.design);
    }
}

void TForm1::FormDestroy() {
    showroom_->Close();  // the scene, then the library
    Scene = nullptr;
    Library = nullptr;
}

// ---- handlers

void TForm1::TextureLBDrawItem(TListBox& control, int index, const TRect& rect, TOwnerDrawState) {
    TCanvas& canvas = control.Canvas();
    canvas.FillRect(rect);
    const auto* item = static_cast<const TImageDataItem*>(control.Objects(index));
    const TBitmap* bitmap = item != nullptr ? item->GetBitmap() : nullptr;
    if (bitmap == nullptr) {
        return;
    }
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    const int inset = layout::kThumbnailInset;
    canvas.BrushCopy(Bounds(rect.Left + inset, rect.Top + inset, width, height), bitmap,
                     Bounds(0, 0, width, height), kThumbnailKeyColor);
}

void TForm1::TextureLBClick(TListBox& sender) {
    if (Scene == nullptr || Scene->FindLayer(&sender) == nullptr) {  // no scene, or no layer's
        return;
    }
    if (sender.ItemIndex() < 0 || sender.ItemIndex() > sender.Count() - 1) {
        sender.SetItemIndex(0);
    }
    // The showroom composes the row onto the picture on show with the scene's ApplyTexture.
    showroom_->Choose(pickerPages_->LayerOf(sender), sender.ItemIndex());
}

void TForm1::ResetBBClick(TBitBtn&) {
    ResetScene();
}

void TForm1::ExitBBClick(TBitBtn&) {
    Close();
}

void TForm1::OrigSizeCBClick(TCheckBox&) {
    picture_->Zoom(OrigSizeCB->Checked(), showroom_->BasePicture());
}

// Holding the left button on the picture shows the bare base picture.
void TForm1::MainIMouseDown(TImage&, Qt::MouseButton button, int, int) {
    if (button == Qt::LeftButton) {
        showroom_->BeginBaseCompare();
    }
}

void TForm1::MainIMouseUp(TImage&, Qt::MouseButton button, int, int) {
    if (button == Qt::LeftButton) {
        showroom_->EndBaseCompare();
    }
}

// ---- the scene's layers and pickers: the showroom builds the layers, the window binds
// each to its picker and fills the picker with the surface's thumbnails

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

void TForm1::ZoomImage(int percent) {
    picture_->ZoomImage(percent);
}

// ---- the showroom's changes that the form draws

void TForm1::SceneOpened() {
    Library = showroom_->Library();
    Scene = showroom_->Scene();
    pickerPages_->Arrange();
    SetTabOrder();
    const int surfaces = showroom_->SurfaceCount();
    const std::vector<TListBox*>& pickers = pickerPages_->Pickers();
    void (TForm1::*const buildNamed[])() = {
        &TForm1::BuildCabinetLayer, &TForm1::BuildCountertopLayer, &TForm1::BuildFloorLayer};
    void (TForm1::*const fillNamed[])() = {&TForm1::FillCabinetPicker,
                                           &TForm1::FillCountertopPicker, &TForm1::FillFloorPicker};
    for (int i = 0; i < surfaces; ++i) {
        if (i < 3) {
            (this->*buildNamed[i])();
        } else {
            BuildLayer(i, pickers[static_cast<std::size_t>(i)]);
        }
    }
    for (int i = 0; i < surfaces; ++i) {
        if (i < 3) {
            (this->*fillNamed[i])();
        } else {
            FillPicker(i, *pickers[static_cast<std::size_t>(i)]);
        }
    }
    ResetScene();
    TexturePC->SetActivePage(pickerPages_->Pages().front());
    OrigSizeCBClick(*OrigSizeCB);
    UpdateCaption();
    // A library that prices its finishes shows the quote from the start.
    ShowQuote(showroom_->HasProductData());
}

void TForm1::DesignChanged() {
    undoAct_->setEnabled(showroom_->CanUndo());
    redoAct_->setEnabled(showroom_->CanRedo());
}

// ---- the user's steps, forwarded to the showroom

void TForm1::Undo() {
    showroom_->Undo();
}

void TForm1::Redo() {
    showroom_->Redo();
}

void TForm1::ResetSurface(int layer) {
    showroom_->ResetSurface(layer);
}

void TForm1::OpenDesign(const std::string& code) {
    showroom_->OpenDesign(code);
}

const Design& TForm1::CurrentDesign() const {
    return showroom_->Current();
}

std::string TForm1::CurrentDesignCode() const {
    return showroom_->CurrentCode();
}

const std::vector<TListBox*>& TForm1::Pickers() const {
    return pickerPages_->Pickers();
}

const std::vector<TTabSheet*>& TForm1::Pages() const {
    return pickerPages_->Pages();
}
