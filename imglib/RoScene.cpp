/*
 * Composes a chosen texture into the target picture by way of the work bitmap, and stores the
 * layers. ApplyTexture takes the bitmaps from the layer's BeginDraw and hands them to
 * ApplyThroughMask, which writes work bitmap and target together. The layers are owned here, while
 * the target is a borrowed pointer that must stay valid as long as it is set and used.
 */
#include "imglib/RoScene.h"

#include <string>

#include "imglib/ImgLibErrors.h"
#include "imglib/MaskComposition.h"
#include "imglib/StoredCount.h"
#include "platform/core/Errors.h"
#include "platform/core/LittleEndian.h"
#include "platform/graphics/Picture.h"

TRoScene::TRoScene() : workBitmap_(std::make_unique<TBitmap>()) {}

TRoScene::~TRoScene() {
    // In reverse order of declaration the layers would go first and the base image last; the
    // explicit resets turn that round.
    workBitmap_.reset();
    baseImage_.reset();
    layers_.FreeInIndexOrder();
}

int TRoScene::AddLayer(std::unique_ptr<TMaskedImageList> layer) {
    const int index = layers_.Add(std::move(layer), "No layer to add");
    layers_.At(index).SetLibrary(library_);
    // SetLibrary leaves the base image out, so it catches up with a changed library here or when
    // SetBaseImage sets it.
    if (baseImage_) {
        baseImage_->SetLibrary(library_);
    }
    return index;
}

TMaskedImageList& TRoScene::GetLayer(int index) const {
    return layers_.At(index);
}

TMaskedImageList* TRoScene::FindLayer(const TListBox* listBox) const {
    for (const auto& layer : layers_) {
        // A null listBox matches the first layer that has no picker bound.
        if (layer->ListBox() == listBox) {
            return layer.get();
        }
    }
    return nullptr;
}

void TRoScene::SetLibrary(TzrResourceCollection* library) {
    library_ = library;
    layers_.SetLibrary(library);
}

std::unique_ptr<TImageDataItem> TRoScene::SetBaseImage(std::unique_ptr<TImageDataItem> item) {
    if (!item) {
        throw ErilImageData("No base image item to set");
    }
    std::swap(baseImage_, item);
    baseImage_->SetLibrary(library_);
    workBitmap_->Assign(baseImage_->GetBitmap());
    return item;
}

void TRoScene::ApplyTexture(TMaskedImageList& layer, int index) {
    if (target_ == nullptr) {
        throw ErilImageData("The scene has no target picture");
    }
    TBitmap& shown = target_->Bitmap();
    TMaskedImageList::DrawSources sources;
    try {
        sources = layer.BeginDraw(workBitmap_->Canvas(), index);
    } catch (...) {
        // The copy of the target comes before the composition that failed.
        workBitmap_->Assign(&shown);
        throw;
    }
    // Copy in, composition and copy back, fused into one pass over the pixels.
    ApplyThroughMask(shown, *workBitmap_, layer.MaskOrigin(), sources.mask, sources.texture,
                     sources.andMask);
}

void TRoScene::SaveToStream(TStream& stream) const {
    layers_.SaveToStream(stream);
}

void TRoScene::LoadFromStream(TStream& stream) {
    layers_.LoadFromStream(stream, "Layer", "scene");
}
