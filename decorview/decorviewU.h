#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "decorview/DesignHistory.h"
#include "decorview/DesignText.h"
#include "imglib/ImageDataItem.h"
#include "imglib/RoScene.h"
#include "kitchen/FinishNames.h"
#include "kitchen/KitchenCatalogue.h"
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

class QAction;
class QMenu;

// The caption of the demo's window and the title of its application.
inline constexpr std::string_view kDemoTitle = "Tolvar kitchens - interactive demo application";

// The demo's one window: the kitchen picture above, the three thumbnail pickers on their
// pages below, and beside them "Original size", "Reset scene" and "Exit". Creating it opens
// the resource library and builds the scene; destroying it frees both.
//
// Beside the picture the window keeps the design (per surface the chosen finish, or none)
// and its history; undo, redo and the reset of one surface show a design by composing it
// afresh from the base picture. These, the comparison with the base picture, saving and
// copying live in shortcuts, context menus and tooltips only, so the window looks as the
// layout has it.
class TForm1 : public TForm {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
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
    // Made by FormCreate, freed by FormDestroy: the scene first, as it refers to the library.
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

    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z: step through the design's history.
    void Undo();
    void Redo();
    // A picker's context menu: that surface as pictured, the others as they are.
    void ResetSurface(int layer);
    // Ctrl+S and Ctrl+C, also on the picture's context menu.
    void SavePictureAs();
    void CopyPicture();

    const Design& CurrentDesign() const { return history_.Current(); }
    // The design's picture at full size, whatever the zoom and also while the base picture
    // is being compared; null before there is a picture.
    QImage DesignPicture() const;

    // Asks for the file to save the picture in, offering suggested; empty when cancelled. A
    // file dialog unless replaced (tests answer without one).
    std::function<QString(QWidget* parent, const QString& suggested)> AskSaveFileName;

  private:
    void CreateControls();
    void CreatePanels();
    void CreateSidePanel();
    void CreatePickers();
    TListBox* CreatePicker(TTabSheet& page);
    void SetTabOrder();
    void CreateActions();
    void CreateContextMenus();
    void CreatePickerMenu(TListBox& picker, int layer);

    void BuildLayer(const kitchen::Layer& layer, TListBox* picker);
    void BuildCabinetLayer();
    void BuildCountertopLayer();
    void BuildFloorLayer();
    void AddThumbnail(std::string_view name, TListBox& listBox);
    void FillPicker(const kitchen::Layer& layer, TListBox& picker);
    void FillCabinetPicker();
    void FillCountertopPicker();
    void FillFloorPicker();
    void ResetScene();
    void LoadBasePicture();
    void ZoomImage(int percent);

    std::array<TListBox*, 3> Pickers() const { return {CabinetLB, CountertopLB, FloorLB}; }
    // The scene's index of the layer, -1 when it is not one of the scene's.
    int LayerIndex(const TMaskedImageList& layer) const;
    // Undo or redo, then shows the design it leads to.
    void StepHistory(bool (DesignHistory::*step)());
    // Composes design from the base picture in layer order and highlights its rows.
    void ShowDesign(const Design& design);
    // Makes next the current design, for undo, when it differs from the current one.
    void Commit(const Design& next);
    void EndCompare();
    // The name of a chosen finish: from the library's names, or its thumbnail's.
    std::string FinishName(int layer, int row) const;
    std::vector<SurfaceFinish> DesignFinishes() const;
    std::string PickerHint(const TListBox& picker, int row) const;
    void UpdatePictureHint();

    // The picker rows' items, kept until the window goes.
    std::vector<std::unique_ptr<TImageDataItem>> thumbnails_;
    kitchen::FinishNames finishNames_;
    DesignHistory history_{Design(static_cast<int>(kitchen::kLayers.size()))};
    // While the left button is held on the picture, the design's picture it stands in for.
    std::unique_ptr<TBitmap> comparedDesign_;
    QAction* undoAct_ = nullptr;
    QAction* redoAct_ = nullptr;
    QAction* saveAct_ = nullptr;
    QAction* copyAct_ = nullptr;
    QMenu* pictureMenu_ = nullptr;
};
