// The demo window's controls, shortcuts and context menus, made as the layout has them.
// What each does is in the file of its part of the screen (decorviewU.h).

#include <QAction>
#include <QFileDialog>
#include <QFont>
#include <QMenu>
#include <array>
#include <initializer_list>
#include <string>

#include "decorview/Glyphs.h"
#include "decorview/PickerPages.h"
#include "decorview/PictureView.h"
#include "decorview/QuotePanel.h"
#include "decorview/ShowroomBands.h"
#include "decorview/WindowLayout.h"
#include "decorview/decorviewU.h"
#include "platform/ui/ExceptionReport.h"
#include "platform/ui/SystemColors.h"

namespace {

// The window's font: a plain sans serif. Fonts metric-compatible with the usual Windows
// ones come first; the desktop's own sans serif stands in for the rest.
QFont DialogFont() {
    QFont font;
    font.setFamilies({"Liberation Sans", "Arimo", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(layout::kDialogFontPixels);
    return font;
}

// The brand name's font: Arial, bold, or the nearest sans serif.
QFont BrandFont() {
    QFont font;
    font.setFamilies({"Arial", "Liberation Sans", "Arimo", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(layout::kBrandFontPixels);
    font.setBold(true);
    return font;
}

void Place(QWidget& widget, const layout::Box& box) {
    widget.setGeometry(box.left, box.top, box.width, box.height);
}

// A panel sunk into a raised frame, as the picture's and the side panel's are.
TPanel* FramedPanel(QWidget& parent, const layout::Box& box) {
    auto* panel = new TPanel(&parent);
    Place(*panel, box);
    panel->SetBevelOuter(TBevelCut::Raised);
    panel->SetBevelInner(TBevelCut::Lowered);
    return panel;
}

// A button of the side panel: its caption beside its glyph, at its place in the layout.
TBitBtn* GlyphButton(QWidget& parent, const layout::Box& box, const std::string& caption,
                     const Glyph& glyph) {
    auto* button = new TBitBtn(&parent);
    Place(*button, box);
    button->SetCaption(caption);
    button->SetGlyph(glyph.normal, glyph.disabled);
    return button;
}

}  // namespace

void TForm1::CreateControls() {
    SetCaption(std::string(kDemoTitle));
    SetClientSize(layout::kClientWidth, layout::kClientHeight);
    SetCenteredOnScreen(true);
    setWindowIcon(ProgramIcon());
    setFont(DialogFont());
    setAcceptDrops(true);
    CreatePanels();
    CreateSidePanel();
    CreatePickers();
    SetTabOrder();
    CreateActions();
    CreateContextMenus();
    CreateShowroomControls();
    CreateQuotePanel();
    // The parts first, then the form, which draws what they share.
    for (showroom::ShowroomListener* part : std::initializer_list<showroom::ShowroomListener*>{
             pickerPages_.get(), picture_.get(), bands_.get(), quotePanel_, this}) {
        showroom_->AddListener(*part);
    }
}

void TForm1::CreatePanels() {
    ImageP = FramedPanel(*this, layout::kImageP);

    MainI = new TImage(ImageP);
    const layout::Box& view = layout::kMainI;
    MainI->SetBounds(view.left, view.top, view.width, view.height);
    MainI->SetAlign(TAlign::Client);
    MainI->SetCenter(true);
    MainI->setAccessibleName(tr("Design picture"));
    // What the window shows composes onto the view's picture.
    showroom_ = std::make_unique<showroom::Showroom>(MainI->Picture(), this);
    picture_ = std::make_unique<PictureView>(*ImageP, *MainI, *showroom_);

    Panel2 = new TPanel(this);
    Place(*Panel2, layout::kPanel2);
    Panel2->SetBevelOuter(TBevelCut::None);
    Panel2->SetCaption("Panel2");
}

void TForm1::CreateSidePanel() {
    Panel3 = FramedPanel(*Panel2, layout::kPanel3);

    Memo1 = new TMemo(Panel3);
    Place(*Memo1, layout::kMemo1);
    Memo1->setFont(BrandFont());
    Memo1->SetBorder(false);
    Memo1->SetColor(ButtonFaceColor());
    Memo1->SetReadOnly(true);
    Memo1->SetAlignment(TAlignment::Center);
    Memo1->SetLines({"Orbelle"});

    OrigSizeCB = new TCheckBox(Panel3);
    Place(*OrigSizeCB, layout::kOrigSizeCB);
    OrigSizeCB->SetCaption("Original size");
    OrigSizeCB->SetChecked(false);
    OrigSizeCB->OnClick = [this](TCheckBox& sender) { OrigSizeCBClick(sender); };

    ResetBB = GlyphButton(*Panel3, layout::kResetBB, "Reset scene", ResetSceneGlyph());
    ResetBB->OnClick = [this](TBitBtn& sender) { ResetBBClick(sender); };
    ExitBB = GlyphButton(*Panel3, layout::kExitBB, "Exit", ExitGlyph());
    ExitBB->OnClick = [this](TBitBtn& sender) { ExitBBClick(sender); };
}

void TForm1::CreatePickers() {
    TexturePC = new TPageControl(Panel2);
    Place(*TexturePC, layout::kTexturePC);
    CabinetTS = new TTabSheet(*TexturePC, "Cabinet");
    CountertopTS = new TTabSheet(*TexturePC, "Countertop");
    FloorTS = new TTabSheet(*TexturePC, "Floor");
    CabinetLB = CreatePicker(*CabinetTS);
    CountertopLB = CreatePicker(*CountertopTS);
    FloorLB = CreatePicker(*FloorTS);
    pickerPages_ =
        std::make_unique<PickerPages>(*TexturePC, std::array{CabinetTS, CountertopTS, FloorTS},
                                      std::array{CabinetLB, CountertopLB, FloorLB}, *showroom_,
                                      [this](TTabSheet& page) { return CreatePicker(page); });
    // The layout's page; start-up turns to the first page.
    TexturePC->SetActivePage(FloorTS);
}

TListBox* TForm1::CreatePicker(TTabSheet& page) {
    auto* picker = new TListBox(&page);
    picker->SetItemHeight(layout::kPickerRowHeight);
    picker->SetColumns(layout::kPickerColumns);
    picker->SetColor(ButtonFaceColor());
    AlignWidget(*picker, TAlign::Client);
    picker->OnClick = [this](TListBox& sender) { TextureLBClick(sender); };
    picker->OnDrawItem = [this](TListBox& control, int index, const TRect& rect,
                                TOwnerDrawState state) {
        TextureLBDrawItem(control, index, rect, state);
    };
    picker->OnItemHint = [this](TListBox& sender, int row) {
        return showroom_->FinishHint(pickerPages_->LayerOf(sender), row);
    };
    picker->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picker, &QWidget::customContextMenuRequested, this,
            [this, picker](const QPoint& at) { ShowPickerMenu(*picker, at); });
    return picker;
}

void TForm1::SetTabOrder() {
    // Within the lower strip the side panel comes first, then the pages; within the side
    // panel the buttons come before the brand text and the check box.
    setTabOrder(ResetBB, ExitBB);
    setTabOrder(ExitBB, Memo1);
    setTabOrder(Memo1, OrigSizeCB);
    setTabOrder(OrigSizeCB, TexturePC);
    // After the page control's tab bar itself: Qt takes a widget with a focus proxy for the
    // last of its children that takes the focus, which is a picker once the pages change.
    QWidget* previous = TexturePC->focusProxy() != nullptr ? TexturePC->focusProxy() : TexturePC;
    for (TListBox* picker : pickerPages_->Pickers()) {
        setTabOrder(previous, picker);
        previous = picker;
    }
    if (bands_) {
        bands_->AppendTabOrder(previous);
    }
}

QAction* TForm1::AddAction(const QString& text, const QList<QKeySequence>& keys,
                           std::function<void()> handler) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [handler] { RunGuarded(handler); });
    addAction(action);
    return action;
}

// Shortcuts of the whole window; some also sit on the picture's context menu.
void TForm1::CreateActions() {
    // Disabled while there is nothing to undo, or to redo (DesignChanged).
    undoAct_ = AddAction(tr("Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { Undo(); });
    redoAct_ = AddAction(
        tr("Redo"),
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        [this] { Redo(); });
    saveAct_ = AddAction(tr("Save picture as..."), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                         [this] { SavePictureAs(); });
    copyAct_ = AddAction(tr("Copy picture"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
                         [this] { CopyPicture(); });
    copyCodeAct_ = AddAction(tr("Copy design code"), {}, [this] { CopyDesignCode(); });
    openAct_ = AddAction(tr("Open library..."), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                         [this] { OpenLibraryAsked(); });
    CreateDesignSheetAction();

    AskSaveFileName = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(
            parent, tr("Save picture as"), suggested,
            tr("PNG picture (*.png);;JPEG picture (*.jpg *.jpeg);;Windows bitmap (*.bmp)"));
    };
    AskLibraryFileName = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, tr("Open library"), QString(),
                                            tr("Resource libraries (*.zrl);;All files (*)"));
    };
}

void TForm1::CreateContextMenus() {
    pictureMenu_ = new QMenu(this);
    pictureMenu_->addAction(saveAct_);
    pictureMenu_->addAction(copyAct_);
    pictureMenu_->addAction(copyCodeAct_);
    pictureMenu_->addAction(openAct_);
    pictureMenu_->addAction(designSheetAct_);
    MainI->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MainI, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pictureMenu_->popup(MainI->mapToGlobal(at)); });
    MainI->OnMouseDown = [this](TImage& sender, Qt::MouseButton button, int x, int y) {
        MainIMouseDown(sender, button, x, y);
    };
    MainI->OnMouseUp = [this](TImage& sender, Qt::MouseButton button, int x, int y) {
        MainIMouseUp(sender, button, x, y);
    };
}

// A picker's menu names its surface as the scene on show does, so it is made when asked.
void TForm1::ShowPickerMenu(TListBox& picker, const QPoint& at) {
    const int layer = pickerPages_->LayerOf(picker);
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
