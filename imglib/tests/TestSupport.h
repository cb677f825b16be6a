#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imglib/ImageDataItem.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/FullStream.h"
#include "testsupport/LibraryBytes.h"

// The picker the demo binds to a layer; to the scene composition only an identity.
class TListBox {};

// Helpers shared by the scene composition tests.
namespace imgtest {

inline std::unique_ptr<TBitmap> Solid(int w, int h, TColor color) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    b->Canvas().Brush.Color = color;
    b->Canvas().FillRect({0, 0, w, h});
    return b;
}

// Where two bitmaps first differ, or "" when they are equal in size and in every bit.
inline std::string Difference(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return "size " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " vs " +
               std::to_string(b.Width()) + "x" + std::to_string(b.Height());
    }
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

// An item that writes its name into a log when it is destroyed.
class LoggedItem : public TImageDataItem {
  public:
    LoggedItem(std::vector<std::string>& log, std::string name) : log_(log) {
        SetImageName(std::move(name));
        SetImageType("bmp");
    }
    ~LoggedItem() override { log_.push_back(ImageName()); }

  private:
    std::vector<std::string>& log_;
};

// A library whose resources are put in by hand, already decoded, so no file or decoder is
// involved. Put replaces the object of an existing name and type.
class HandLibrary {
  public:
    TzrResourceItem& Put(const std::string& name, const std::string& type,
                         std::unique_ptr<TObject> object) {
        TzrResourceItem* item = lib.FindResource(name, type);
        if (item == nullptr) {
            item = &lib.Add();
            item->SetResName(name);
            item->SetResType(type);
        }
        item->SetResObject(std::move(object));
        return *item;
    }
    // A resource with no data: asking for its object fails with "Resource not defined".
    void PutUndefined(const std::string& name, const std::string& type) {
        TzrResourceItem& item = lib.Add();
        item.SetResName(name);
        item.SetResType(type);
    }

    TzrResourceCollection lib;
};

// Little-endian stream pieces, to spell out expected stream bytes.
using libbytes::Int32;
using libbytes::Text;
inline std::string Item(const std::string& name, const std::string& type,
                        const std::string& description = "") {
    return Text(name) + Text(type) + Text(description);
}

inline std::string Contents(const TMemoryStream& stream) {
    return {stream.Bytes().begin(), stream.Bytes().end()};
}
inline std::unique_ptr<TMemoryStream> StreamOf(const std::string& bytes) {
    return std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// A stream that claims to be `claimed` bytes long but delivers only the bytes it holds, as a
// file that shrinks while it is read would.
class ShrunkStream : public TMemoryStream {
  public:
    ShrunkStream(const std::string& bytes, std::int64_t claimed)
        : TMemoryStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), claimed_(claimed) {}
    std::int64_t Size() override { return claimed_; }

  private:
    std::int64_t claimed_;
};

}  // namespace imgtest
