#pragma once

#include <memory>
#include <string>

class TBitmap;
class TStream;
class TzrResourceCollection;

// Names one image resource of a resource library, by name and type, and hands out its
// decoded bitmap. It holds names only: each request looks the resource up again, and the
// library decodes a resource once and keeps the result.
class TImageDataItem {
  public:
    TImageDataItem() = default;
    virtual ~TImageDataItem() = default;
    TImageDataItem(const TImageDataItem&) = delete;
    TImageDataItem& operator=(const TImageDataItem&) = delete;

    const std::string& ImageName() const { return imageName_; }
    void SetImageName(std::string name) { imageName_ = std::move(name); }
    const std::string& ImageType() const { return imageType_; }
    void SetImageType(std::string type) { imageType_ = std::move(type); }
    // Free text, stored and streamed only.
    const std::string& Description() const { return description_; }
    void SetDescription(std::string description) { description_ = std::move(description); }

    // Not owned; nullptr is allowed.
    TzrResourceCollection* Library() const { return library_; }
    void SetLibrary(TzrResourceCollection* library) { library_ = library; }

    // The resource's bitmap, owned by the library's item: never free it or draw on it.
    // nullptr without a library, without such a resource, or when the resource decodes to
    // nothing. EInvalidCast when it decodes to something other than a bitmap; the
    // library's errors pass through.
    const TBitmap* GetBitmap() const;

    // ImageName, ImageType, Description as length-prefixed texts (EWriteError when the
    // stream refuses bytes; what was written stays written).
    virtual void SaveToStream(TStream& stream) const;
    // The same three texts, in order (EReadError on a short stream; texts read before
    // keep their new values). The library link is not part of the stream.
    virtual void LoadFromStream(TStream& stream);

  private:
    std::string description_;
    std::string imageName_;
    std::string imageType_;
    TzrResourceCollection* library_ = nullptr;
};

// A new item naming the resource `name` of type `type`, with no library.
std::unique_ptr<TImageDataItem> CreateImageDataItem(std::string name, std::string type,
                                                    std::string description);
