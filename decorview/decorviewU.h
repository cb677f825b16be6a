#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imglib/ImageDataItem.h"
#include "imglib/RoScene.h"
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

// The caption of the demo's window and the title of its application.
inline constexpr std::string_view kDemoTitle = "Tolvar kitchens - interactive demo application";

// The demo's one window: the kitchen picture above, the three thumbnail pickers on their
// pages below, and beside them "Original size", "Reset scene" and "Exit". Creating it opens
// the resource library and builds the scene; destroying it frees both.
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

  private:
    void CreateControls();
    void CreatePanels();
    void CreateSidePanel();
    void CreatePickers();
    TListBox* CreatePicker(TTabSheet& page);
    void SetTabOrder();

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
    void ZoomImage(int percent);

    // The picker rows' items, kept until the window goes.
    std::vector<std::unique_ptr<TImageDataItem>> thumbnails_;
};
