#pragma once

#include <memory>
#include <vector>

#include "imglib/ImageDataItem.h"
#include "imglib/MaskedImageList.h"
#include "platform/graphics/Bitmap.h"

class TListBox;
class TPicture;
class TStream;
class TzrResourceCollection;

// The layers of one picture, a base image and an off-screen work bitmap; composes a chosen
// texture of a layer into the target picture. The entries of the list are the layers.
class TRoScene {
  public:
    TRoScene();
    // Frees the work bitmap, the base image item, then each layer in index order.
    virtual ~TRoScene();
    TRoScene(const TRoScene&) = delete;
    TRoScene& operator=(const TRoScene&) = delete;

    int Count() const { return layers_.Count(); }

    // Appends a layer, owned from now on, and returns its index; then hands the scene's
    // library to it and to the base image item. ErilImageData for a null layer (nothing
    // changes).
    int AddLayer(std::unique_ptr<TMaskedImageList> layer);
    // The layer at index; EListError "List index out of bounds (index)" outside 0 .. Count-1.
    TMaskedImageList& GetLayer(int index) const;
    // The first layer, in index order, bound to that very list box; nullptr when none is.
    TMaskedImageList* FindLayer(const TListBox* listBox) const;

    // Stores the link and hands it to every layer; not to the base image item.
    void SetLibrary(TzrResourceCollection* library);
    TzrResourceCollection* Library() const { return library_; }

    // Not owned; ApplyTexture composes into it.
    void SetTarget(TPicture* picture) { target_ = picture; }
    TPicture* Target() const { return target_; }

    // Makes item the base image, owned from now on, gives it the library, then copies its
    // bitmap into WorkBitmap (empty when it gives none). The item it replaces is handed back.
    // Errors of the item's bitmap pass through with the item already set and WorkBitmap as it
    // was (the replaced item is then freed, having no one else to go to). ErilImageData for
    // a null item (nothing changes).
    std::unique_ptr<TImageDataItem> SetBaseImage(std::unique_ptr<TImageDataItem> item);
    TImageDataItem* BaseImage() const { return baseImage_.get(); }

    // The scene's own bitmap, still owned by the scene.
    TBitmap& WorkBitmap() const { return *workBitmap_; }
    // Makes the work bitmap a copy of bitmap; the scene keeps its own bitmap object.
    void SetWorkBitmap(const TBitmap* bitmap) { workBitmap_->Assign(bitmap); }

    // Copies what the target shows into WorkBitmap, lays texture index of the layer into it
    // (the layer's DrawTexture) and copies the result back into the target, whose picture
    // then reports the change. A failure of DrawTexture leaves the target as it was.
    // ErilImageData when there is no target (nothing changes).
    void ApplyTexture(TMaskedImageList& layer, int index);

    // Count, then each layer in index order. The base image, library, target and work
    // bitmap are not part of the stream.
    virtual void SaveToStream(TStream& stream) const;
    // Reads that layout into the layers the scene already holds. ErilImageData when the
    // stored layer count differs from Count, before any layer is read; a count cut short by
    // the stream's end is not compared.
    virtual void LoadFromStream(TStream& stream);

  private:
    TzrResourceCollection* library_ = nullptr;
    std::unique_ptr<TImageDataItem> baseImage_;
    TPicture* target_ = nullptr;
    std::unique_ptr<TBitmap> workBitmap_;
    TOwnedList<TMaskedImageList> layers_;
};
