#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imglib/ImageDataItem.h"
#include "imglib/RoScene.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/pictures/Image.h"
#include "platform/ui/pictures/ListBox.h"
#include "reslib/ResourceCollection.h"
#include "scene/Design.h"
#include "scene/SceneDescription.h"
#include "showroom/Showroom.h"
#include "showroom/ShowroomListener.h"

class CompareBar;
class PickerPages;
class PictureView;
class QuotePanel;
class ShortlistStrip;
class ShowroomBands;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QScrollArea;

using scene::Design;

// The caption of the demo's window and the title of its application.
inline constexpr std::string_view kDemoTitle = "Tolvar kitchens - interactive demo application";

// What the window starts on: the library to open ("TolvarKitchen.zrl" in the current
// folder unless told), and a design code to show once it is open (none when empty).
struct DecorViewStart {
    std::string library = "TolvarKitchen.zrl";
    std::string design;
};

// The demo's one window: the scene's picture above, one thumbnail picker a surface on its
// page below, and beside them "Original size", "Reset scene" and "Exit". Creating it opens
// the start library and builds its scene; destroying it frees both.
//
// Any scene library opens in it (its own description or the kitchen, scene/README.md): at
// start, by Ctrl+O ("Open library...") and by dropping a ".zrl" file on the window. A
// library that cannot be opened, is damaged or shows no usable scene is reported and leaves
// the scene on show as it was: the new one is built whole before it takes the old one's place. The
// first three surfaces use the named pages and pickers (CabinetTS and CabinetLB for the
// first, CountertopTS/CountertopLB, FloorTS/FloorLB), captioned by the scene's tab names;
// further surfaces get pages and pickers alike; a scene of fewer surfaces leaves the
// named pages it does not use out of the page control.
//
// What the user does with the scene is the showroom's (showroom/Showroom.h): the library
// open, the design on show with undo and redo, the comparison of two designs, the shortlist
// and what a design sheet says. The window draws what it holds and forwards the user's
// events to it. Undo, redo, the reset of one surface, saving, copying the picture and its
// design code live in shortcuts, context menus and tooltips only, so the window looks as the
// layout has it.
//
// The form holds the layout's controls, their handlers and the scene's layers and pickers
// (decorviewU.cpp), and makes the controls (WindowControls.cpp). Each part of the screen is
// a class of its own that hears the showroom's changes: PictureView.h (the zoom, the
// picture's tooltip), PickerPages.h (a page and picker a surface, their rows and names) and
// ShowroomBands.h (two designs compared, the shortlist) and QuotePanel.h (the quote of the
// design on show). The form's own actions are in WindowPicture.cpp (the picture as a file
// and on the clipboard), WindowLibrary.cpp (opening a library: dialog, drop, caption),
// WindowShowroom.cpp (comparing and the shortlist: shortcuts, menu entries, files),
// WindowQuote.cpp (showing the quote and copying it) and WindowDesignSheet.cpp (the design
// sheet).
class TForm1 : public TForm, private showroom::ShowroomListener {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    explicit TForm1(DecorViewStart start, QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, made with the window and freed with it.
    TPanel* ImageP;
    TImage* MainI;
    TPanel* Panel2;
    TPanel* Panel3;
    TPageControl* TexturePC;
    TTabSheet* CabinetTS;
    TTabSheet* CountertopTS;
    TTabSheet* FloorTS;
    TBitBtn* ResetBB;
    TBitBtn* ExitBB;
    TListBox* CabinetLB;
    TListBox* CountertopLB;
    TListBox* FloorLB;
    TMemo* Memo1;
    TCheckBox* OrigSizeCB;
    // The showroom's library and scene (replaced whole by each library opened, freed by
    // FormDestroy: the scene first, as it refers to the library). Links, kept up to date
    // as they change: Library is never null from FormCreate to FormDestroy, Scene is null
    // before a scene is on show.
    TzrResourceCollection* Library = nullptr;
    TRoScene* Scene = nullptr;

    void FormCreate();
    void FormDestroy();
    void ExitBBClick(TBitBtn& sender);
    void OrigSizeCBClick(TCheckBox& sender);
    void ResetBBClick(TBitBtn& sender);
    void TextureLBDrawItem(TListBox& control, int index, const TRect& rect, TOwnerDrawState state);
    void TextureLBClick(TListBox& sender);
    void MainIMouseDown(TImage& sender, Qt::MouseButton button, int x, int y);
    void MainIMouseUp(TImage& sender, Qt::MouseButton button, int x, int y);

    // Opens the library at fileName and shows its scene; nothing changes when it is the
    // library already open. The library's and the scene's errors and the showroom's for a
    // damaged library pass through, and the scene on show stays as it was.
    void OpenLibrary(const std::string& fileName);
    // Ctrl+O: asks for a library and opens it.
    void OpenLibraryAsked();
    // Shows the design a code names, composed in layer order; ESceneError naming the
    // surface and its valid thumbnails for a code of no design of the scene.
    void OpenDesign(const std::string& code);
    // The file name of the library open, as given; empty before one is open.
    const std::string& LibraryFileName() const { return showroom_->LibraryFileName(); }
    const scene::SceneDescription& Description() const { return showroom_->Description(); }
    // What the window shows and the user did, without the window.
    showroom::Showroom& Showroom() { return *showroom_; }
    // The pickers in layer order, one a surface of the scene.
    const std::vector<TListBox*>& Pickers() const;
    // The page of each picker, in layer order.
    const std::vector<TTabSheet*>& Pages() const;

    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z: step through the session's history. Their actions
    // are disabled while there is nothing to undo, or to redo.
    void Undo();
    void Redo();
    // A picker's context menu: that surface as pictured, the others as they are.
    void ResetSurface(int layer);
    // Ctrl+S and Ctrl+C, also on the picture's context menu.
    void SavePictureAs();
    void CopyPicture();
    // The picture's context menu: the design's code as text on the clipboard.
    void CopyDesignCode();
    // Ctrl+P, also on the picture's context menu: asks for a PDF file and writes to it the
    // design sheet of what the showroom says (the shortlist, or the design on show;
    // decorview/DesignSheet.h); nothing without a scene.
    void SaveDesignSheetAs();

    const Design& CurrentDesign() const;
    // The design's code ("c14-t4-f04"); empty before a scene is open.
    std::string CurrentDesignCode() const;
    // The design's picture at full size, whatever the zoom and also while the base picture
    // is being compared; null before there is a picture.
    QImage DesignPicture() const;

    // Asks for the file to save the picture in, offering suggested; empty when cancelled. A
    // file dialog unless replaced (tests answer without one).
    std::function<QString(QWidget* parent, const QString& suggested)> AskSaveFileName;
    // Asks for the PDF file to save the design sheet in, offering suggested; empty when
    // cancelled. A file dialog unless replaced.
    std::function<QString(QWidget* parent, const QString& suggested)> AskDesignSheetFileName;
    // Asks for a library to open; empty when cancelled. A file dialog unless replaced.
    std::function<QString(QWidget* parent)> AskLibraryFileName;

    // C, and "Compare with..." on the picture's context menu: the design on show becomes A
    // and stays, beside B, the design on show from then on, until Esc ends the comparison
    // with B on show. Nothing happens while comparing or before a scene is open.
    void CompareDesigns();
    void EndCompareDesigns();
    bool ComparingDesigns() const;
    // The divider between A and B, in picture columns (A left of it); the bar under the
    // picture, which shows both codes and has the divider's keys.
    int CompareDivider() const;
    CompareBar& CompareB();

    // Ctrl+D, and "Add to shortlist" on the picture's context menu: keeps the design on show
    // in the strip under the picture (a design already kept is selected there instead).
    void AddToShortlist();
    // Shows the shortlist's design at index, as one step of the session (undo goes back).
    void ShowShortlisted(int index);
    void RemoveFromShortlist(int index);
    // The shortlist, in the order added; it lasts until another library is opened.
    const std::vector<Design>& ShortlistDesigns() const { return showroom_->Shortlist(); }
    ShortlistStrip& ShortlistS();
    // "Save shortlist as..." and "Open shortlist..." (showroom/ShortlistFile.h); opening replaces
    // the shortlist with the file's designs. File errors are reported.
    void SaveShortlistAs();
    void OpenShortlistAsked();
    // Reads a shortlist file: its codes that name no design of the scene are skipped and,
    // with a file made for another library, told in one notice. EShowroom for a file that
    // is no shortlist; the shortlist is then as it was.
    void OpenShortlist(const std::string& fileName);
    // The file dialogs of the shortlist and the notice of what opening one skipped; tests
    // answer them without dialogs. Empty names when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> AskShortlistSaveName;
    std::function<QString(QWidget* parent)> AskShortlistOpenName;
    std::function<void(QWidget* parent, const QString& text)> ShowNotice;

    // The quote of the design on show in a column beside the pickers, which widens the
    // window while it shows and follows every choice (WindowQuote.cpp): shown when a library
    // with product data opens, hidden and shown again by Q and the picture's context menu.
    // "Copy quote" there puts it on the clipboard as text.
    void ShowQuote(bool shown);
    bool QuoteShown() const;
    QuotePanel& QuoteP();
    void CopyQuote();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // ---- what the form itself draws of the showroom's changes (decorviewU.cpp); the parts
    // of the screen hear theirs themselves
    void SceneOpened() override;
    void DesignChanged() override;

    // ---- making the controls and the parts (WindowControls.cpp)
    void CreateControls();
    void CreatePanels();
    void CreateSidePanel();
    void CreatePickers();
    TListBox* CreatePicker(TTabSheet& page);
    void SetTabOrder();
    void CreateActions();
    QAction* AddAction(const QString& text, const QList<QKeySequence>& keys,
                       std::function<void()> handler);
    void CreateContextMenus();
    void ShowPickerMenu(TListBox& picker, const QPoint& at);
    // The bands' actions, entries and dialogs (WindowShowroom.cpp).
    void CreateShowroomControls();
    void CreateDesignSheetAction();
    // The quote's column, its action and menu entry (WindowQuote.cpp).
    void CreateQuotePanel();
    // The quote's column beside the pickers for a window of that client height: placed
    // while it shows, and its width then (0 hidden).
    int PlaceQuoteColumn(int clientHeight);

    // ---- the scene's layers and pickers, the reset and the zoom (decorviewU.cpp)
    void BuildLayer(int surface, TListBox* picker);
    void BuildCabinetLayer();
    void BuildCountertopLayer();
    void BuildFloorLayer();
    void FillPicker(int surface, TListBox& picker);
    void FillCabinetPicker();
    void FillCountertopPicker();
    void FillFloorPicker();
    void ResetScene();
    void ZoomImage(int percent);
    void UpdateCaption();

    DecorViewStart start_;
    // What the window shows, and the parts of the screen that show it, each the showroom's
    // listener: the picture view, the pages of pickers, the bands under the picture.
    std::unique_ptr<showroom::Showroom> showroom_;
    std::unique_ptr<PictureView> picture_;
    std::unique_ptr<PickerPages> pickerPages_;
    std::unique_ptr<ShowroomBands> bands_;
    QuotePanel* quotePanel_ = nullptr;  // owned by the window as its Qt parent
    QMenu* pictureMenu_ = nullptr;
    QAction* undoAct_ = nullptr;
    QAction* redoAct_ = nullptr;
    QAction* saveAct_ = nullptr;
    QAction* copyAct_ = nullptr;
    QAction* copyCodeAct_ = nullptr;
    QAction* openAct_ = nullptr;
    QAction* designSheetAct_ = nullptr;
};
