#include "decorview/decorviewU.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QStringList>

#include "decorview/DecorViewErrors.h"
#include "decorview/Glyphs.h"
#include "decorview/PictureFile.h"
#include "decorview/ZoomBounds.h"
#include "imglib/MaskedImageList.h"
#include "platform/core/MemoryStream.h"
#include "platform/ui/ExceptionReport.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/pictures/BitmapImage.h"

namespace {

// The window's layout, in pixels.
constexpr int kClientWidth = 646;
constexpr int kClientHeight = 643;
constexpr int kImagePanelHeight = 483;
constexpr int kSidePanelWidth = 114;
constexpr int kPickerRowHeight = 55;
constexpr int kPickerColumns = 8;
// Where a thumbnail sits in its picker cell.
constexpr int kThumbnailInset = 4;
// A thumbnail's pixels of this colour show the cell's background.
constexpr TColor kThumbnailKeyColor = clRed;

const std::string kResourceType(kitchen::kResourceType);

// The window's font: a plain sans serif, 11 pixels high. Fonts metric-compatible with the
// usual Windows ones come first; the desktop's own sans serif stands in for the rest.
QFont DialogFont() {
    QFont font;
    font.setFamilies({"Liberation Sans", "Arimo", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// The brand name's font: Arial, bold, 15 pixels high, or the nearest sans serif.
QFont BrandFont() {
    QFont font;
    font.setFamilies({"Arial", "Liberation Sans", "Arimo", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    CreateControls();
    RunGuarded([this] { FormCreate(); });
}

TForm1::~TForm1() {
    RunGuarded([this] { FormDestroy(); });
}

// ---- layout

void TForm1::CreateControls() {
    SetCaption(std::string(kDemoTitle));
    SetClientSize(kClientWidth, kClientHeight);
    SetCenteredOnScreen(true);
    setWindowIcon(ProgramIcon());
    setFont(DialogFont());
    CreatePanels();
    CreateSidePanel();
    CreatePickers();
    SetTabOrder();
    CreateActions();
    CreateContextMenus();
}

void TForm1::CreatePanels() {
    ImageP = new TPanel(this);
    ImageP->setGeometry(0, 0, kClientWidth, kImagePanelHeight);
    ImageP->SetBevelOuter(TBevelCut::Raised);
    ImageP->SetBevelInner(TBevelCut::Lowered);

    MainI = new TImage(ImageP);
    MainI->SetBounds(2, 2, 642, 479);
    MainI->SetAlign(TAlign::Client);
    MainI->SetCenter(true);

    Panel2 = new TPanel(this);
    Panel2->setGeometry(0, kImagePanelHeight, kClientWidth, kClientHeight - kImagePanelHeight);
    Panel2->SetBevelOuter(TBevelCut::None);
    Panel2->SetCaption("Panel2");
}

void TForm1::CreateSidePanel() {
    const int height = Panel2->height();
    Panel3 = new TPanel(Panel2);
    Panel3->setGeometry(kClientWidth - kSidePanelWidth, 0, kSidePanelWidth, height);
    Panel3->SetBevelOuter(TBevelCut::Raised);
    Panel3->SetBevelInner(TBevelCut::Lowered);

    Memo1 = new TMemo(Panel3);
    Memo1->SetBounds(6, 18, 103, 23);
    Memo1->setFont(BrandFont());
    Memo1->SetBorder(false);
    Memo1->SetColor(ButtonFaceColor());
    Memo1->SetReadOnly(true);
    Memo1->SetAlignment(TAlignment::Center);
    Memo1->SetLines({"Orbelle"});

    OrigSizeCB = new TCheckBox(Panel3);
    OrigSizeCB->SetBounds(7, 73, 97, 17);
    OrigSizeCB->SetCaption("Original size");
    OrigSizeCB->SetChecked(false);
    OrigSizeCB->OnClick = [this](TCheckBox& sender) { OrigSizeCBClick(sender); };

    ResetBB = new TBitBtn(Panel3);
    ResetBB->SetBounds(4, 101, 106, 25);
    ResetBB->SetCaption("Reset scene");
    const Glyph reset = ResetSceneGlyph();
    ResetBB->SetGlyph(reset.normal, reset.disabled);
    ResetBB->OnClick = [this](TBitBtn& sender) { ResetBBClick(sender); };

    ExitBB = new TBitBtn(Panel3);
    ExitBB->SetBounds(4, 131, 107, 25);
    ExitBB->SetCaption("Exit");
    const Glyph exit = ExitGlyph();
    ExitBB->SetGlyph(exit.normal, exit.disabled);
    ExitBB->OnClick = [this](TBitBtn& sender) { ExitBBClick(sender); };
}

void TForm1::CreatePickers() {
    TexturePC = new TPageControl(Panel2);
    TexturePC->setGeometry(0, 0, kClientWidth - kSidePanelWidth, Panel2->height());
    CabinetTS = new TTabSheet(*TexturePC, "Cabinet");
    CountertopTS = new TTabSheet(*TexturePC, "Countertop");
    FloorTS = new TTabSheet(*TexturePC, "Floor");
    CabinetLB = CreatePicker(*CabinetTS);
    CountertopLB = CreatePicker(*CountertopTS);
    FloorLB = CreatePicker(*FloorTS);
    // The layout's page; start-up turns to the Cabinet page.
    TexturePC->SetActivePage(FloorTS);
}

TListBox* TForm1::CreatePicker(TTabSheet& page) {
    auto* picker = new TListBox(&page);
    picker->SetItemHeight(kPickerRowHeight);
    picker->SetColumns(kPickerColumns);
    picker->SetColor(ButtonFaceColor());
    AlignWidget(*picker, TAlign::Client);
    picker->OnClick = [this](TListBox& sender) { TextureLBClick(sender); };
    picker->OnDrawItem = [this](TListBox& control, int index, const TRect& rect,
                                TOwnerDrawState state) {
        TextureLBDrawItem(control, index, rect, state);
    };
    return picker;
}

void TForm1::SetTabOrder() {
    // Within the lower strip the side panel comes first, then the pages; within the side
    // panel the buttons come before the brand text and the check box.
    setTabOrder(ResetBB, ExitBB);
    setTabOrder(ExitBB, Memo1);
    setTabOrder(Memo1, OrigSizeCB);
    setTabOrder(OrigSizeCB, TexturePC);
    setTabOrder(TexturePC, CabinetLB);
    setTabOrder(CabinetLB, CountertopLB);
    setTabOrder(CountertopLB, FloorLB);
}

// Shortcuts of the whole window; save and copy also sit on the picture's context menu.
void TForm1::CreateActions() {
    undoAct_ = new QAction(tr("Undo"), this);
    undoAct_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undoAct_, &QAction::triggered, this, [this] { RunGuarded([this] { Undo(); }); });
    addAction(undoAct_);

    redoAct_ = new QAction(tr("Redo"), this);
    redoAct_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redoAct_, &QAction::triggered, this, [this] { RunGuarded([this] { Redo(); }); });
    addAction(redoAct_);

    saveAct_ = new QAction(tr("Save picture as..."), this);
    saveAct_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveAct_, &QAction::triggered, this,
            [this] { RunGuarded([this] { SavePictureAs(); }); });
    addAction(saveAct_);

    copyAct_ = new QAction(tr("Copy picture"), this);
    copyAct_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copyAct_, &QAction::triggered, this, [this] { RunGuarded([this] { CopyPicture(); }); });
    addAction(copyAct_);

    AskSaveFileName = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(
            parent, tr("Save picture as"), suggested,
            tr("PNG picture (*.png);;JPEG picture (*.jpg *.jpeg);;Windows bitmap (*.bmp)"));
    };
}

void TForm1::CreateContextMenus() {
    pictureMenu_ = new QMenu(this);
    pictureMenu_->addAction(saveAct_);
    pictureMenu_->addAction(copyAct_);
    MainI->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MainI, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pictureMenu_->popup(MainI->mapToGlobal(at)); });
    MainI->OnMouseDown = [this](TImage& sender, Qt::MouseButton button, int x, int y) {
        MainIMouseDown(sender, button, x, y);
    };
    MainI->OnMouseUp = [this](TImage& sender, Qt::MouseButton button, int x, int y) {
        MainIMouseUp(sender, button, x, y);
    };

    const std::array<TListBox*, 3> pickers = Pickers();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        CreatePickerMenu(*pickers[i], static_cast<int>(i));
        pickers[i]->OnItemHint = [this](TListBox& sender, int row) {
            return PickerHint(sender, row);
        };
    }
}

void TForm1::CreatePickerMenu(TListBox& picker, int layer) {
    auto* menu = new QMenu(this);
    const std::string caption = ResetSurfaceCaption(kSurfaceNames[static_cast<std::size_t>(layer)]);
    QAction* reset = menu->addAction(QString::fromStdString(caption));
    connect(reset, &QAction::triggered, this,
            [this, layer] { RunGuarded([this, layer] { ResetSurface(layer); }); });
    picker.setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in its viewport's coordinates.
    connect(&picker, &QWidget::customContextMenuRequested, this,
            [menu, &picker](const QPoint& at) { menu->popup(picker.viewport()->mapToGlobal(at)); });
}

// ---- start-up and shut-down

void TForm1::FormCreate() {
    TexturePC->SetActivePage(CabinetTS);
    ImageP->SetColor(clBlack);
    Library = std::make_unique<TzrResourceCollection>(this);
    Library->Open(std::string(kitchen::kLibraryFileName), true);
    Scene = std::make_unique<TRoScene>();
    Scene->SetLibrary(Library.get());
    Scene->SetTarget(&MainI->Picture());
    Scene->SetBaseImage(CreateImageDataItem(std::string(kitchen::kBaseImage), kResourceType, ""));
    BuildCabinetLayer();
    BuildCountertopLayer();
    BuildFloorLayer();
    FillCabinetPicker();
    FillCountertopPicker();
    FillFloorPicker();
    ResetScene();
    OrigSizeCBClick(*OrigSizeCB);
    // Names are a nicety: a library without them, or with lines that do not parse, leaves
    // the finishes unnamed and is not reported.
    finishNames_ = kitchen::FinishNames::FromLibrary(*Library);
    UpdatePictureHint();
}

void TForm1::FormDestroy() {
    Scene.reset();
    Library.reset();
}

// ---- the scene's layers and pickers

void TForm1::BuildLayer(const kitchen::Layer& layer, TListBox* picker) {
    auto list = std::make_unique<TMaskedImageList>();
    list->SetLayerName(std::string(layer.name));
    list->SetMask(CreateImageDataItem(std::string(layer.mask), kResourceType, ""));
    list->SetMaskOrigin(TPoint{layer.originX, layer.originY});
    for (int i = 0; i < layer.finishCount; ++i) {
        list->AddTexture(
            CreateImageDataItem(std::string(layer.finishes[i].texture), kResourceType, ""));
    }
    list->SetListBox(picker);
    Scene->AddLayer(std::move(list));
}

void TForm1::BuildCabinetLayer() {
    BuildLayer(kitchen::kCabinet, CabinetLB);
}

void TForm1::BuildCountertopLayer() {
    BuildLayer(kitchen::kCountertop, CountertopLB);
}

void TForm1::BuildFloorLayer() {
    BuildLayer(kitchen::kFloor, FloorLB);
}

void TForm1::AddThumbnail(std::string_view name, TListBox& listBox) {
    const TzrResourceItem* entry = Library->FindResource(name, kResourceType);
    // A thumbnail missing from the library still gets its row, drawn as an empty cell, so
    // that row i keeps selecting texture i.
    std::unique_ptr<TImageDataItem> item =
        entry != nullptr ? CreateImageDataItem(entry->ResName(), entry->ResType(), "")
                         : CreateImageDataItem(std::string(name), kResourceType, "");
    item->SetLibrary(Library.get());
    listBox.AddItem(item->ImageName(), item.get());
    thumbnails_.push_back(std::move(item));
}

void TForm1::FillPicker(const kitchen::Layer& layer, TListBox& picker) {
    for (int i = 0; i < layer.finishCount; ++i) {
        AddThumbnail(layer.finishes[i].thumbnail, picker);
    }
}

void TForm1::FillCabinetPicker() {
    FillPicker(kitchen::kCabinet, *CabinetLB);
}

void TForm1::FillCountertopPicker() {
    FillPicker(kitchen::kCountertop, *CountertopLB);
}

void TForm1::FillFloorPicker() {
    FillPicker(kitchen::kFloor, *FloorLB);
}

void TForm1::ResetScene() {
    if (!Library || !Library->IsOpen()) {  // start-up could not open the library
        return;
    }
    LoadBasePicture();
    CabinetLB->SetItemIndex(0);
    CountertopLB->SetItemIndex(0);
    FloorLB->SetItemIndex(0);
}

// Shows the base picture, read from the library as the reset does.
void TForm1::LoadBasePicture() {
    const std::string baseName(kitchen::kBaseImage);
    TzrResourceItem* entry = Library->FindResource(baseName, kResourceType);
    if (entry == nullptr) {
        MainI->Picture().Clear();
        throw EDecorView::MissingResource(baseName, kResourceType);
    }
    const std::unique_ptr<TMemoryStream> stream = entry->CreateResStream();
    MainI->Picture().Bitmap().LoadFromStream(*stream);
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
    canvas.BrushCopy(Bounds(rect.Left + kThumbnailInset, rect.Top + kThumbnailInset, width, height),
                     bitmap, Bounds(0, 0, width, height), kThumbnailKeyColor);
}

void TForm1::TextureLBClick(TListBox& sender) {
    if (!Scene) {  // start-up failed before the scene was made
        return;
    }
    TMaskedImageList* layer = Scene->FindLayer(&sender);
    if (layer == nullptr) {
        return;
    }
    if (sender.ItemIndex() < 0 || sender.ItemIndex() > sender.Count() - 1) {
        sender.SetItemIndex(0);
    }
    EndCompare();
    Scene->ApplyTexture(*layer, sender.ItemIndex());
    const int index = LayerIndex(*layer);
    if (index >= 0) {
        Design next = CurrentDesign();
        next.Choose(index, sender.ItemIndex());
        Commit(next);
    }
}

void TForm1::ResetBBClick(TBitBtn&) {
    EndCompare();
    ResetScene();
    if (Scene) {
        Design next = CurrentDesign();
        next.Reset();
        Commit(next);
    }
}

void TForm1::ExitBBClick(TBitBtn&) {
    Close();
}

void TForm1::OrigSizeCBClick(TCheckBox&) {
    ZoomImage(OrigSizeCB->Checked() ? 100 : 70);
}

void TForm1::ZoomImage(int percent) {
    if (percent == 100) {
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

// ---- the design: compare, history, one surface's reset

// Holding the left button on the picture shows the bare base picture.
void TForm1::MainIMouseDown(TImage&, Qt::MouseButton button, int, int) {
    if (button != Qt::LeftButton || !Scene || comparedDesign_ || Scene->BaseImage() == nullptr) {
        return;
    }
    const TBitmap* base = Scene->BaseImage()->GetBitmap();
    if (base == nullptr || !MainI->Picture().HasBitmap()) {
        return;
    }
    comparedDesign_ = std::make_unique<TBitmap>();
    comparedDesign_->Assign(&MainI->Picture().Bitmap());
    MainI->Picture().Bitmap().Assign(base);
}

void TForm1::MainIMouseUp(TImage&, Qt::MouseButton button, int, int) {
    if (button == Qt::LeftButton) {
        EndCompare();
    }
}

// Puts the design's picture back after a comparison; every change of the design starts
// here, so that it never composes onto the base picture shown for comparing.
void TForm1::EndCompare() {
    if (comparedDesign_) {
        MainI->Picture().Bitmap().Assign(comparedDesign_.get());
        comparedDesign_.reset();
    }
}

void TForm1::Undo() {
    StepHistory(&DesignHistory::Undo);
}

void TForm1::Redo() {
    StepHistory(&DesignHistory::Redo);
}

void TForm1::StepHistory(bool (DesignHistory::*step)()) {
    if (!Scene || !(history_.*step)()) {
        return;
    }
    EndCompare();
    UpdatePictureHint();
    ShowDesign(CurrentDesign());
}

void TForm1::ResetSurface(int layer) {
    if (!Scene) {
        return;
    }
    Design next = CurrentDesign();
    next.ResetLayer(layer);
    if (next == CurrentDesign()) {  // already as pictured, row 0 highlighted
        return;
    }
    EndCompare();
    ShowDesign(next);
    Commit(next);
}

void TForm1::ShowDesign(const Design& design) {
    LoadBasePicture();
    for (int i = 0; i < design.LayerCount(); ++i) {
        if (const std::optional<int> row = design.Choice(i)) {
            Scene->ApplyTexture(Scene->GetLayer(i), *row);
        }
    }
    const std::array<TListBox*, 3> pickers = Pickers();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        pickers[i]->SetItemIndex(design.HighlightedRow(static_cast<int>(i)));
    }
}

void TForm1::Commit(const Design& next) {
    if (history_.Record(next)) {
        UpdatePictureHint();
    }
}

int TForm1::LayerIndex(const TMaskedImageList& layer) const {
    for (int i = 0; i < Scene->Count(); ++i) {
        if (&Scene->GetLayer(i) == &layer) {
            return i;
        }
    }
    return -1;
}

// ---- names

std::string TForm1::FinishName(int layer, int row) const {
    const kitchen::Layer& entry = *kitchen::kLayers[static_cast<std::size_t>(layer)];
    if (row >= 0 && row < entry.finishCount) {
        const std::string_view name = finishNames_.Of(entry.finishes[row].thumbnail);
        if (!name.empty()) {
            return std::string(name);
        }
    }
    const TListBox* picker = Pickers()[static_cast<std::size_t>(layer)];
    return row >= 0 && row < picker->Count() ? picker->Items(row) : std::string();
}

std::vector<SurfaceFinish> TForm1::DesignFinishes() const {
    std::vector<SurfaceFinish> surfaces;
    const Design& design = CurrentDesign();
    for (int i = 0; i < design.LayerCount(); ++i) {
        SurfaceFinish surface{kSurfaceNames[static_cast<std::size_t>(i)], std::nullopt};
        if (const std::optional<int> row = design.Choice(i)) {
            surface.finish = FinishName(i, *row);
        }
        surfaces.push_back(std::move(surface));
    }
    return surfaces;
}

std::string TForm1::PickerHint(const TListBox& picker, int row) const {
    const std::array<TListBox*, 3> pickers = Pickers();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        const kitchen::Layer& layer = *kitchen::kLayers[i];
        if (pickers[i] == &picker && row >= 0 && row < layer.finishCount) {
            return std::string(finishNames_.Of(layer.finishes[row].thumbnail));
        }
    }
    return {};
}

void TForm1::UpdatePictureHint() {
    if (Scene) {
        MainI->setToolTip(QString::fromStdString(DesignSummary(DesignFinishes())));
    }
}

// ---- the picture as a file and on the clipboard

QImage TForm1::DesignPicture() const {
    if (comparedDesign_) {
        return ToQImage(*comparedDesign_);
    }
    TPicture& picture = MainI->Picture();
    if (!picture.HasBitmap() || picture.Width() == 0 || picture.Height() == 0) {
        return {};
    }
    return ToQImage(picture.Bitmap());
}

void TForm1::SavePictureAs() {
    const QImage picture = DesignPicture();
    if (picture.isNull()) {
        return;
    }
    const QString suggested = QString::fromStdString(PictureFileName(DesignFinishes()));
    const QString fileName = AskSaveFileName(this, suggested);
    if (!fileName.isEmpty()) {
        SavePicture(picture, fileName);
    }
}

void TForm1::CopyPicture() {
    const QImage picture = DesignPicture();
    if (!picture.isNull()) {
        QGuiApplication::clipboard()->setImage(picture);
    }
}
