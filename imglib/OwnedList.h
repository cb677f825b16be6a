#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "imglib/ImgLibErrors.h"
#include "imglib/StoredCount.h"
#include "platform/core/Errors.h"
#include "platform/core/LittleEndian.h"

class TStream;
class TzrResourceCollection;

// The entries a list owns (a layer's textures, a scene's layers), in index order, each an
// item read from the resource library: it takes the list's library, and the list stores and
// reads its entries' records behind their count. T has SetLibrary, SaveToStream and
// LoadFromStream.
template <class T>
class TOwnedList {
  public:
    int Count() const { return static_cast<int>(entries_.size()); }

    // Appends item, owned from now on, and returns its index. ErilImageData(nullMessage) for
    // a null item (nothing changes).
    int Add(std::unique_ptr<T> item, const char* nullMessage) {
        if (!item) {
            throw ErilImageData(nullMessage);
        }
        entries_.push_back(std::move(item));
        return Count() - 1;
    }

    // The entry at index; EListError "List index out of bounds (index)" outside 0 .. Count-1.
    T& At(int index) const {
        if (index < 0 || index >= Count()) {
            throw EListError(index);
        }
        return *entries_[static_cast<std::size_t>(index)];
    }

    // Frees every entry in index order (a vector's own order is not promised), leaving them
    // null until the list goes.
    void FreeInIndexOrder() {
        for (auto& entry : entries_) {
            entry.reset();
        }
    }

    void SetLibrary(TzrResourceCollection* library) {
        for (auto& entry : entries_) {
            entry->SetLibrary(library);
        }
    }

    // The count, then every entry's record.
    void SaveToStream(TStream& stream) const {
        littleendian::WriteI32Unchecked(stream, Count());
        for (const auto& entry : entries_) {
            entry->SaveToStream(stream);
        }
    }

    // Into the entries held: CheckStoredCount(kind, holder), then every entry's record.
    void LoadFromStream(TStream& stream, std::string_view kind, std::string_view holder) {
        CheckStoredCount(stream, Count(), kind, holder);
        for (auto& entry : entries_) {
            entry->LoadFromStream(stream);
        }
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<std::unique_ptr<T>> entries_;
};
