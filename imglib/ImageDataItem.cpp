/*
 * Turns an item's name and type into a bitmap on request, and streams the item's three texts.
 * Since nothing found is kept here, a changed name, type or library takes effect at the next
 * GetBitmap.
 */
#include "imglib/ImageDataItem.h"

#include "imglib/ItemText.h"
#include "platform/core/Errors.h"
#include "platform/core/LittleEndian.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"

const TBitmap* TImageDataItem::GetBitmap() const {
    if (library_ == nullptr) {
        return nullptr;
    }
    TzrResourceItem* resource = library_->FindResource(imageName_, imageType_);
    if (resource == nullptr) {
        return nullptr;
    }
    TObject* object = resource->ResObject();
    // Tested before the cast, since dynamic_cast turns null into null and an empty result would
    // then raise EInvalidCast.
    if (object == nullptr) {
        return nullptr;
    }
    const auto* bitmap = dynamic_cast<const TBitmap*>(object);
    if (bitmap == nullptr) {
        throw EInvalidCast();
    }
    return bitmap;
}

void TImageDataItem::SaveToStream(TStream& stream) const {
    littleendian::WriteText(stream, imageName_);
    littleendian::WriteText(stream, imageType_);
    littleendian::WriteText(stream, description_);
}

// The order must match SaveToStream, as the texts carry no tags to tell them apart.
void TImageDataItem::LoadFromStream(TStream& stream) {
    LoadItemText(stream, imageName_);
    LoadItemText(stream, imageType_);
    LoadItemText(stream, description_);
}

std::unique_ptr<TImageDataItem> CreateImageDataItem(std::string name, std::string type,
                                                    std::string description) {
    auto item = std::make_unique<TImageDataItem>();
    item->SetImageName(std::move(name));
    item->SetImageType(std::move(type));
    item->SetDescription(std::move(description));
    return item;
}
