#pragma once

#include <memory>
#include <string>
#include <vector>

#include "imglib/ImageDataItem.h"
#include "imglib/OwnedList.h"
#include "platform/core/Point.h"
#include "platform/core/Rect.h"

class TBitmap;
class TCanvas;
class TListBox;
class TStream;
class TzrResourceCollection;

// One layer of a scene, one surface of the pictured room: a mask image that marks where the
// surface lies, the point of the scene on which the mask's top-left pixel sits, and the
// textures that can be laid on the surface. The entries of the list are the textures.
class TMaskedImageList {
  public:
    TMaskedImageList() = default;
    // Frees the mask item, then each texture item in index order.
    virtual ~TMaskedImageList();
    TMaskedImageList(const TMaskedImageList&) = delete;
    TMaskedImageList& operator=(const TMaskedImageList&) = delete;

    int Count() const { return textures_.Count(); }

    // Appends a texture, owned from now on, gives it the list's library and returns its
    // index. ErilImageData for a null item (nothing changes).
    int AddTexture(std::unique_ptr<TImageDataItem> item);
    // The texture at index; EListError "List index out of bounds (index)" outside 0 .. Count-1.
    TImageDataItem& GetTexture(int index) const;

    // Makes item the mask, owned from now on, and gives it the list's library. The mask it
    // replaces is handed back to the caller. ErilImageData for a null item (nothing changes).
    std::unique_ptr<TImageDataItem> SetMask(std::unique_ptr<TImageDataItem> item);
    TImageDataItem* Mask() const { return mask_.get(); }

    // Stores the link and hands it to the mask and to every texture, in index order.
    void SetLibrary(TzrResourceCollection* library);
    TzrResourceCollection* Library() const { return library_; }

    const std::string& LayerName() const { return layerName_; }
    void SetLayerName(std::string name) { layerName_ = std::move(name); }
    TPoint MaskOrigin() const { return maskOrigin_; }
    void SetMaskOrigin(TPoint origin) { maskOrigin_ = origin; }
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }
    // The picker bound to this layer; only compared by identity, never used.
    TListBox* ListBox() const { return listBox_; }
    void SetListBox(TListBox* listBox) { listBox_ = listBox; }

    // Lays texture index into the canvas through the mask at MaskOrigin: the texture shows
    // where the mask is black, the canvas stays where it is white. ErilImageData "Index out
    // of bounds" for an index outside the textures (nothing changes). Sets SelectedIndex,
    // then asks the mask and the texture for their bitmaps; their errors pass through with
    // the canvas untouched. Leaves the canvas's copy mode SRCPAINT. Returns the part of the
    // canvas that changed, so that a caller can copy on only that part.
    TRect DrawTexture(TCanvas& canvas, int index);

    // The mask item, MaskOrigin, Count and each texture item. The items' stream errors pass
    // through; nothing is undone.
    virtual void SaveToStream(TStream& stream) const;
    // Reads that layout into the items the list already holds. ErilImageData when the stored
    // texture count differs from Count, before any texture is read; a count cut short by the
    // stream's end is not compared.
    virtual void LoadFromStream(TStream& stream);

  private:
    friend class TRoScene;

    // The bitmaps DrawTexture composes: the mask, the texture, and the mask as asked for
    // again for the and-pass.
    struct DrawSources {
        const TBitmap* mask = nullptr;
        const TBitmap* texture = nullptr;
        const TBitmap* andMask = nullptr;
    };
    // DrawTexture up to its drawing: checks the index, selects it, asks for the bitmaps and
    // sets the canvas's copy mode for the and-pass. The scene composes the sources itself,
    // copying in the same pass.
    DrawSources BeginDraw(TCanvas& canvas, int index);
    // ErilImageData unless the list has its mask item.
    TImageDataItem& RequireMask() const;

    std::unique_ptr<TImageDataItem> mask_;
    std::string layerName_;
    TPoint maskOrigin_;
    int selectedIndex_ = -1;
    TzrResourceCollection* library_ = nullptr;
    TListBox* listBox_ = nullptr;
    TOwnedList<TImageDataItem> textures_;
};
