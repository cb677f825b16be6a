#include "decorview/decorviewU.h"

#include <QScrollArea>
#include <utility>

#include "decorview/ThumbnailKey.h"
#include "decorview/WindowLayout.h"
#include "decorview/ZoomBounds.h"
#include "imglib/MaskedImageList.h"
#include "platform/ui/ExceptionReport.h"
#include "scene/SceneLayers.h"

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
    // Not open until a library is: a start library that cannot be opened leaves the window
    // empty, with this library closed and no scene.
    Library = std::make_unique<TzrResourceCollection>(this);
    OpenLibrary(start_.library);
    if (!start_.design.empty()) {
        OpenDesign(start_.design);
    }
}

void TForm1::FormDestroy() {
    session_.reset();
    for (TListBox* picker : pickers_) {
        picker->Clear();
    }
    thumbnails_.clear();
    Scene.reset();
    Library.reset();
}

// ---- the scene's layers and pickers: one of each per surface, the named ones first

void TForm1::BuildLayer(int surface, TListBox* picker) {
    TMaskedImageList& layer =
        scene::AddSurfaceLayer(description_.surfaces[static_cast<std::size_t>(surface)], *Scene);
    layer.SetListBox(picker);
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

void TForm1::AddThumbnail(std::string_view name, TListBox& listBox) {
    // The row being added is the surface's finish of that number; its thumbnail's type.
    const int layer = LayerOfPicker(listBox);
    const auto& finishes = description_.surfaces[static_cast<std::size_t>(layer)].finishes;
    const auto row = static_cast<std::size_t>(listBox.Count());
    const std::string type = row < finishes.size() ? finishes[row].thumbnail.type : "bmp";
    const TzrResourceItem* entry = Library->FindResource(name, type);
    // A thumbnail missing from the library still gets its row, drawn as an empty cell, so
    // that row i keeps selecting texture i.
    std::unique_ptr<TImageDataItem> item =
        entry != nullptr ? CreateImageDataItem(entry->ResName(), entry->ResType(), "")
                         : CreateImageDataItem(std::string(name), type, "");
    item->SetLibrary(Library.get());
    listBox.AddItem(item->ImageName(), item.get());
    thumbnails_.push_back(std::move(item));
}

void TForm1::FillPicker(int surface, TListBox& picker) {
    for (const scene::FinishDescription& finish :
         description_.surfaces[static_cast<std::size_t>(surface)].finishes) {
        AddThumbnail(finish.thumbnail.name, picker);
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
    if (!session_) {  // no library open
        return;
    }
    session_->ResetAll();
    for (TListBox* picker : pickers_) {
        picker->SetItemIndex(0);
    }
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
    if (!Scene || !session_) {  // no library open
        return;
    }
    TMaskedImageList* layer = Scene->FindLayer(&sender);
    if (layer == nullptr) {
        return;
    }
    if (sender.ItemIndex() < 0 || sender.ItemIndex() > sender.Count() - 1) {
        sender.SetItemIndex(0);
    }
    // The session composes the row onto the picture on show with the scene's ApplyTexture.
    session_->Choose(LayerOfPicker(sender), sender.ItemIndex());
    UpdatePictureHint();
}

void TForm1::ResetBBClick(TBitBtn&) {
    ResetScene();
    UpdatePictureHint();
}

void TForm1::ExitBBClick(TBitBtn&) {
    Close();
}

// Unchecked: a scene up to the demo's size at 70 %, a larger one whole as large as the view
// takes it. Checked: its own size, with scroll bars when it is larger than the view.
void TForm1::OrigSizeCBClick(TCheckBox&) {
    // The scene's base picture picks the way it is shown; the zoom then takes the picture's
    // size at the time of the call.
    const bool large = base_ && (base_->Width() > layout::kDemoPictureWidth ||
                                 base_->Height() > layout::kDemoPictureHeight);
    const int width = MainI->Picture().Width();
    const int height = MainI->Picture().Height();
    const bool scrolled =
        OrigSizeCB->Checked() && (width > layout::kMainI.width || height > layout::kMainI.height);
    ScrollImage(scrolled);
    if (OrigSizeCB->Checked() || !large) {
        ZoomImage(OrigSizeCB->Checked() ? 100 : layout::kShownPercent);
    } else {
        FitImage();
    }
}

void TForm1::ZoomImage(int percent) {
    if (percent == 100) {
        if (scrollArea_->widget() == MainI) {
            MainI->SetStretch(false);
            MainI->resize(MainI->Picture().Width(), MainI->Picture().Height());
            return;
        }
        MainI->SetAlign(TAlign::Client);
        MainI->SetStretch(false);
        return;
    }
    const int pictureWidth = MainI->Picture().Width();
    const int pictureHeight = MainI->Picture().Height();
    if (pictureWidth <= 0 || pictureHeight <= 0) {  // nothing to scale
        return;
    }
    MainI->SetAlign(TAlign::None);
    MainI->SetStretch(true);
    const TRect bounds =
        ZoomBounds(percent, pictureWidth, pictureHeight, ImageP->width(), ImageP->height());
    MainI->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void TForm1::FitImage() {
    if (MainI->Picture().Width() <= 0 || MainI->Picture().Height() <= 0) {  // nothing to scale
        return;
    }
    const TRect bounds =
        FitBounds(MainI->Picture().Width(), MainI->Picture().Height(), layout::kMainI.width,
                  layout::kMainI.height, ImageP->width(), ImageP->height());
    MainI->SetAlign(TAlign::None);
    MainI->SetStretch(true);
    MainI->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void TForm1::ScrollImage(bool scrolled) {
    if (scrolled == (scrollArea_->widget() == MainI)) {
        return;
    }
    if (scrolled) {
        MainI->SetAlign(TAlign::None);
        scrollArea_->setWidget(MainI);
        scrollArea_->show();
    } else {
        scrollArea_->takeWidget();
        MainI->setParent(ImageP);
        MainI->show();
        scrollArea_->hide();
    }
}

// ---- the comparison with the base picture

// Holding the left button on the picture shows the bare base picture.
void TForm1::MainIMouseDown(TImage&, Qt::MouseButton button, int, int) {
    if (button == Qt::LeftButton && session_) {
        session_->BeginCompare();
    }
}

void TForm1::MainIMouseUp(TImage&, Qt::MouseButton button, int, int) {
    if (button == Qt::LeftButton && session_) {
        session_->EndCompare();
    }
}
