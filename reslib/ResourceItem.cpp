#include "reslib/ResourceItem.h"

#include <utility>

#include "codec/BmpReader.h"
#include "codec/JpegReader.h"
#include "platform/core/AnsiUpperCase.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/LibraryFormat.h"
#include "reslib/ResourceCollection.h"

namespace {

enum class ResourceKind { Bitmap, Jpeg, Text, None };

ResourceKind KindOfType(const std::string& type) {
    const std::string upper = AnsiUpperCase(type);
    if (upper == "BMP") {
        return ResourceKind::Bitmap;
    }
    if (upper == "JPG" || upper == "JPEG") {
        return ResourceKind::Jpeg;
    }
    if (upper == "TXT" || upper == "PAS") {
        return ResourceKind::Text;
    }
    return ResourceKind::None;
}

std::unique_ptr<TObject> Decode(ResourceKind kind, TMemoryStream& bytes) {
    switch (kind) {
        case ResourceKind::Bitmap: {
            auto bitmap = std::make_unique<TBitmap>();
            codec::ReadBmp(bytes, *bitmap);
            return bitmap;
        }
        case ResourceKind::Jpeg: {
            auto bitmap = std::make_unique<TBitmap>();
            codec::ReadJpeg(bytes, *bitmap);
            return bitmap;
        }
        case ResourceKind::Text: {
            auto lines = std::make_unique<TStringList>();
            lines->LoadFromStream(bytes);
            return lines;
        }
        case ResourceKind::None:
            break;
    }
    return nullptr;
}

}  // namespace

TzrResourceItem::TzrResourceItem(TzrResourceCollection& collection) : collection_(collection) {}

TzrResourceItem::~TzrResourceItem() {
    collection_.SetModified(true);
}

void TzrResourceItem::SetResName(std::string name) {
    resName_ = std::move(name);
    collection_.InvalidateIndex();
}

void TzrResourceItem::SetResType(std::string type) {
    resType_ = std::move(type);
    collection_.InvalidateIndex();
}

TObject* TzrResourceItem::ResObject() {
    if (resObject_) {
        return resObject_.get();
    }
    // The bytes come first: a resource without data fails whatever its type.
    const std::unique_ptr<TMemoryStream> bytes = CreateResStream();
    resObject_ = Decode(KindOfType(resType_), *bytes);
    return resObject_.get();
}

std::unique_ptr<TObject> TzrResourceItem::SetResObject(std::unique_ptr<TObject> object) {
    return std::exchange(resObject_, std::move(object));
}

std::unique_ptr<TMemoryStream> TzrResourceItem::CreateResStream() {
    if (!IsDefined()) {
        throw EzrResStream::NotDefined();
    }
    collection_.CheckStream();
    TFileStream& file = *collection_.LibraryStream();
    // A resource that runs past the end of the file is a read error, found before a
    // buffer of its claimed size is reserved.
    if (std::int64_t{resOffset_} + resSize_ > file.Size()) {
        throw EReadError();
    }
    auto stream = std::make_unique<TMemoryStream>();
    file.SetPosition(resOffset_);
    stream->CopyFrom(file, resSize_);
    stream->SetPosition(0);
    return stream;
}

void TzrResourceItem::SaveToStream(TStream& stream) const {
    zrformat::WriteEntry(stream, resName_, resType_, resOffset_, resSize_);
}

void TzrResourceItem::LoadFromStream(TStream& stream) {
    zrformat::DirectoryEntry entry{{}, {}, resOffset_, resSize_};
    const zrformat::EntryRead read = zrformat::ReadEntry(stream, entry);
    // The fields are taken in their order up to the text that could not be read, which is
    // a read error; numbers cut short keep what they had in their high bytes.
    if (read.stoppedIn == zrformat::EntryField::Name) {
        throw EReadError();
    }
    SetResName(std::move(entry.name));
    if (read.stoppedIn == zrformat::EntryField::Type) {
        throw EReadError();
    }
    SetResType(std::move(entry.type));
    resOffset_ = entry.offset;
    resSize_ = entry.size;
}
