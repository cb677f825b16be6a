#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decorview/DesignText.h"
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
#include "quote/ProductText.h"
#include "reslib/ResourceCollection.h"
#include "scene/Design.h"
#include "scene/DesignSession.h"
#include "scene/SceneDescription.h"

class CompareBar;
class DesignCompare;
class QuotePanel;
class ShortlistStrip;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QScrollArea;
struct DesignSheet;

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
// library that cannot be opened or shows no usable scene is reported and leaves the scene
// on show as it was: the new one is built whole before it takes the old one's place. The
// first three surfaces use the named pages and pickers (CabinetTS and CabinetLB for the
// first, CountertopTS/CountertopLB, FloorTS/FloorLB), captioned by the scene's tab names;
// further surfaces get pages and pickers alike; a scene of fewer surfaces leaves the
// named pages it does not use out of the page control.
//
// The session (scene/DesignSession.h) keeps what the user did: undo, redo, the reset of one
// surface and the comparison with the base picture. These, saving, copying the picture and
// its design code live in shortcuts, context menus and tooltips only, so the window looks
// as the layout has it. The window's own functions beyond the layout are in files of their
// own: WindowControls.cpp (making the controls), WindowLibrary.cpp (opening a library),
// WindowDesign.cpp (the session's functions, names, save and copy), WindowCompare.cpp (two
// designs side by side), WindowShortlist.cpp (the shortlist) and WindowShowroom.cpp (their
// controls, which take room under the picture only while they show) and WindowQuote.cpp
// (the quote, a column beside the pickers while it shows).
class TForm1 : public TForm {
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
    // Made by FormCreate and replaced whole by each library opened, freed by FormDestroy:
    // the scene first, as it refers to the library.
    std::unique_ptr<TzrResourceCollection> Library;
    std::unique_ptr<TRoScene> Scene;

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
    // library already open. The library's and the scene's errors pass through, and the
    // scene on show stays as it was.
    void OpenLibrary(const std::string& fileName);
    // Ctrl+O: asks for a library and opens it.
    void OpenLibraryAsked();
    // Shows the design a code names, composed in layer order; ESceneError naming the
    // surface and its valid thumbnails for a code of no design of the scene.
    void OpenDesign(const std::string& code);
    // The file name of the library open, as given; empty before one is open.
    const std::string& LibraryFileName() const { return libraryFileName_; }
    const scene::SceneDescription& Description() const { return description_; }
    // The pickers in layer order, one a surface of the scene.
    const std::vector<TListBox*>& Pickers() const { return pickers_; }
    // The page of each picker, in layer order.
    const std::vector<TTabSheet*>& Pages() const { return pages_; }

    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z: step through the session's history.
    void Undo();
    void Redo();
    // A picker's context menu: that surface as pictured, the others as they are.
    void ResetSurface(int layer);
    // Ctrl+S and Ctrl+C, also on the picture's context menu.
    void SavePictureAs();
    void CopyPicture();
    // The picture's context menu: the design's code as text on the clipboard.
    void CopyDesignCode();
    // Ctrl+P, also on the picture's context menu: asks for a PDF file and writes the design
    // sheet of DesignSheetDesigns() to it (decorview/DesignSheet.h); nothing without a scene.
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
    const std::vector<Design>& ShortlistDesigns() const { return shortlist_; }
    ShortlistStrip& ShortlistS() { return *shortlistStrip_; }
    // "Save shortlist as..." and "Open shortlist..." (ShortlistFile.h); opening replaces the
    // shortlist with the file's designs. File errors are reported.
    void SaveShortlistAs();
    void OpenShortlistAsked();
    // Reads a shortlist file: its codes that name no design of the scene are skipped and,
    // with a file made for another library, told in one notice. EDecorView for a file that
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
    void CreateControls();
    void CreatePanels();
    void CreateSidePanel();
    void CreatePickers();
    TListBox* CreatePicker(TTabSheet& page);
    void SetTabOrder();
    void CreateActions();
    QAction* AddAction(const QString& text, const QList<QKeySequence>& keys,
                       std::function<void()> handler);
    void CreateDesignSheetAction();
    void CreateContextMenus();
    void ShowPickerMenu(TListBox& picker, const QPoint& at);
    // Names the picture and each picker and its rows for screen readers, by the scene on
    // show (WindowAccessibility.cpp).
    void NameControlsForScreenReaders();
    void CreateShowroomControls();
    // Chains the showroom's controls after the last of the layout's in the tab order.
    void AppendShowroomTabOrder(QWidget* last);
    // Places the bands under the picture that show (the compare bar, the shortlist) above
    // the lower strip, and sizes the window to hold them.
    void ArrangeBands();
    // Ends the comparison and empties the shortlist: another scene is coming.
    void ClearShowroom();
    // The compare bar's codes and the like, after every change of the design on show.
    void ShowroomFollowDesign();
    void CreateQuotePanel();
    // The library's product data, read with each library opened.
    void ReadProducts();
    // The quote panel's column: its width while it shows (0 hidden), and its place.
    int QuoteColumnWidth() const;
    void PlaceQuotePanel(int height);
    void QuoteFollowDesign();

    void BuildLayer(int surface, TListBox* picker);
    void BuildCabinetLayer();
    void BuildCountertopLayer();
    void BuildFloorLayer();
    void AddThumbnail(std::string_view name, TListBox& listBox);
    void FillPicker(int surface, TListBox& picker);
    void FillCabinetPicker();
    void FillCountertopPicker();
    void FillFloorPicker();
    void ResetScene();
    void ZoomImage(int percent);
    // Shows the picture whole, as large as the picture view takes it.
    void FitImage();
    // Shows the picture at its own size with scroll bars, for one larger than the view.
    void ScrollImage(bool scrolled);

    // Gives the page control one page and picker per surface of description_: the named
    // ones first, captioned by the scene, then pages of their own.
    void ArrangePages();
    void UpdateCaption();
    // The picker's index among the pickers, -1 for none of them.
    int LayerOfPicker(const TListBox& picker) const;
    // Highlights each picker's row of the design on show.
    void ShowDesignRows();
    // The name of a chosen finish: its display name, or its thumbnail as the library has it.
    std::string FinishName(int layer, int row) const;
    std::vector<SurfaceFinish> DesignFinishes() const;
    std::string PickerHint(const TListBox& picker, int row) const;
    void UpdatePictureHint();
    // The designs the design sheet shows, in its order.
    std::vector<Design> DesignSheetDesigns() const;
    // The sheet of designs: each composed afresh, with its finishes' names and thumbnails.
    DesignSheet MakeDesignSheet(const std::vector<Design>& designs) const;

    std::string libraryFileName_;
    scene::SceneDescription description_;
    // The base picture of the scene on show, which the session composes from.
    std::unique_ptr<TBitmap> base_;
    std::unique_ptr<scene::DesignSession> session_;
    // The picker rows' items, kept until the scene goes.
    std::vector<std::unique_ptr<TImageDataItem>> thumbnails_;
    std::vector<TTabSheet*> pages_;
    std::vector<TListBox*> pickers_;
    // The pages beyond the named three, owned by the page control.
    std::vector<TTabSheet*> extraPages_;
    DecorViewStart start_;
    QScrollArea* scrollArea_ = nullptr;
    QMenu* pictureMenu_ = nullptr;
    QAction* saveAct_ = nullptr;
    QAction* copyAct_ = nullptr;
    QAction* copyCodeAct_ = nullptr;
    QAction* openAct_ = nullptr;
    QAction* designSheetAct_ = nullptr;
    // Owned by the window as their Qt parent.
    DesignCompare* compare_ = nullptr;
    ShortlistStrip* shortlistStrip_ = nullptr;
    std::vector<Design> shortlist_;
    QuotePanel* quotePanel_ = nullptr;  // owned by the window as its Qt parent
    std::optional<quote::LibraryProducts> products_;
    std::string productsProblem_;  // why the library's product data cannot be read
};
