/*
 * Draws a layer in two stages, so that the scene can share the first and replace the second.
 * BeginDraw checks the index, records the selection and gathers the bitmaps; ComposeThroughMask
 * then works on the pixels at maskOrigin_. Drawing, saving and loading pass through RequireMask,
 * so SetMask has to come before them.
 */
#include "imglib/MaskedImageList.h"

#include <string>

#include "imglib/ImgLibErrors.h"
#include "imglib/MaskComposition.h"
#include "imglib/StoredCount.h"
#include "platform/core/Errors.h"
#include "platform/core/LittleEndian.h"
#include "platform/graphics/Canvas.h"

// Resetting by hand keeps the mask first: members left to themselves go in reverse order of
// declaration, which would free textures_ before mask_.
TMaskedImageList::~TMaskedImageList() {
    mask_.reset();
    textures_.FreeInIndexOrder();
}

int TMaskedImageList::AddTexture(std::unique_ptr<TImageDataItem> item) {
    const int index = textures_.Add(std::move(item), "No texture item to add");
    textures_.At(index).SetLibrary(library_);
    return index;
}

TImageDataItem& TMaskedImageList::GetTexture(int index) const {
    return textures_.At(index);
}

std::unique_ptr<TImageDataItem> TMaskedImageList::SetMask(std::unique_ptr<TImageDataItem> item) {
    if (!item) {
        throw ErilImageData("No mask item to set");
    }
    item->SetLibrary(library_);
    // After the swap item holds the replaced mask, or null on the first call.
    std::swap(mask_, item);
    return item;
}

void TMaskedImageList::SetLibrary(TzrResourceCollection* library) {
    library_ = library;
    if (mask_) {
        mask_->SetLibrary(library);
    }
    textures_.SetLibrary(library);
}

TImageDataItem& TMaskedImageList::RequireMask() const {
    if (!mask_) {
        throw ErilImageData("The layer has no mask");
    }
    return *mask_;
}

TMaskedImageList::DrawSources TMaskedImageList::BeginDraw(TCanvas& canvas, int index) {
    // Checked here although At checks too: At would throw EListError, and by then the selection
    // would have moved.
    if (index < 0 || index >= Count()) {
        throw ErilImageData::IndexOutOfBounds();
    }
    const TImageDataItem& mask = RequireMask();
    selectedIndex_ = index;
    DrawSources sources;
    sources.mask = mask.GetBitmap();
    sources.texture = textures_.At(index).GetBitmap();
    // Comes after both bitmaps are in hand, so a picture whose GetBitmap throws leaves the copy
    // mode as it was.
    canvas.CopyMode = SRCAND;
    // Asked again, as the raster operation that ands the mask in would; same answer.
    sources.andMask = mask.GetBitmap();
    return sources;
}

TRect TMaskedImageList::DrawTexture(TCanvas& canvas, int index) {
    const DrawSources sources = BeginDraw(canvas, index);
    return ComposeThroughMask(canvas, maskOrigin_, sources.mask, sources.texture, sources.andMask);
}

void TMaskedImageList::SaveToStream(TStream& stream) const {
    const TImageDataItem& mask = RequireMask();
    mask.SaveToStream(stream);
    littleendian::WriteI32Unchecked(stream, maskOrigin_.X);
    littleendian::WriteI32Unchecked(stream, maskOrigin_.Y);
    textures_.SaveToStream(stream);
}

void TMaskedImageList::LoadFromStream(TStream& stream) {
    TImageDataItem& mask = RequireMask();
    mask.LoadFromStream(stream);
    // Bytes the stream does not have leave the rest of each value as it was.
    maskOrigin_.X = littleendian::ReadI32Partial(stream, maskOrigin_.X);
    maskOrigin_.Y = littleendian::ReadI32Partial(stream, maskOrigin_.Y);
    textures_.LoadFromStream(stream, "Texture", "layer");
}
