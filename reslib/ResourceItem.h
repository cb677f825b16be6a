#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/MemoryStream.h"
#include "platform/core/Object.h"

class TStream;
class TzrResourceCollection;

// One entry of an open library's directory: name, type, where its bytes lie, and the object
// they decode to, made on first use and kept.
class TzrResourceItem {
  public:
    // Items are made by their collection (TzrResourceCollection::Add).
    explicit TzrResourceItem(TzrResourceCollection& collection);
    // Marks the collection modified, then frees the kept object.
    ~TzrResourceItem();
    TzrResourceItem(const TzrResourceItem&) = delete;
    TzrResourceItem& operator=(const TzrResourceItem&) = delete;

    const std::string& ResName() const { return resName_; }
    // Only stores the text; a rename is no change of the library.
    void SetResName(std::string name);
    const std::string& ResType() const { return resType_; }
    void SetResType(std::string type);
    std::int32_t ResOffset() const { return resOffset_; }
    std::int32_t ResSize() const { return resSize_; }
    // A resource has data only when its offset and its size are both at least 1.
    bool IsDefined() const { return resOffset_ > 0 && resSize_ > 0; }

    // The decoded object: a TBitmap for "BMP", "JPG" and "JPEG", a TStringList for "TXT" and
    // "PAS" (type compared ignoring case), nullptr for any other type. Decoded on the first
    // read and kept; the item owns it. Errors: EzrResStream "Resource not defined",
    // "No library stream defined", EReadError, and the decoders' errors (nothing is kept).
    TObject* ResObject();
    // Keeps object as the decoded one; the object it replaces goes back to the caller.
    std::unique_ptr<TObject> SetResObject(std::unique_ptr<TObject> object);
    // The kept object, without decoding.
    TObject* KeptObject() const { return resObject_.get(); }

    // A new stream holding the resource's bytes, at position 0.
    std::unique_ptr<TMemoryStream> CreateResStream();

    // The directory entry: name and type checked, offset and size written unchecked.
    void SaveToStream(TStream& stream) const;
    // Name and type checked (EReadError); offset and size take what bytes there are.
    void LoadFromStream(TStream& stream);

    TzrResourceCollection& Collection() const { return collection_; }

  private:
    TzrResourceCollection& collection_;
    std::string resName_;
    std::int32_t resOffset_ = -1;
    std::int32_t resSize_ = -1;
    std::string resType_;
    std::unique_ptr<TObject> resObject_;
};
