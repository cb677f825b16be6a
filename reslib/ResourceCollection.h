#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileStream.h"
#include "reslib/ResLibErrors.h"
#include "reslib/ResourceIndex.h"
#include "reslib/ResourceItem.h"

// An open resource library: the file, held exclusively, and its directory in memory as
// one item per entry, in directory order.
class TzrResourceCollection {
  public:
    // owner is only remembered, never used or freed.
    explicit TzrResourceCollection(const void* owner = nullptr);
    // Close, then free. A write-back that fails here is swallowed (a destructor must not
    // throw): callers who need to know whether the library was written call Close first.
    ~TzrResourceCollection();
    TzrResourceCollection(const TzrResourceCollection&) = delete;
    TzrResourceCollection& operator=(const TzrResourceCollection&) = delete;

    // Opens an existing library file and reads its directory. Errors: EzrResStreamDefined
    // "!" when one is open, EzrResLib "Can't find resource file NAME", EFOpenError,
    // EzrNoResStream, EReadError (the file then stays attached; Close releases it).
    void Open(const std::string& fileName, bool readOnly);
    // Writes the directory back when writable and modified, closes the file, frees the items.
    // The write-back builds the new directory in memory, refuses (EWriteError, nothing
    // written) when it would reach into the bytes of a defined entry, writes it at
    // DirOffset with one write and pushes it to the disk, then writes and pushes the header.
    // A write or a push to the disk that fails is EWriteError, and the library then stays
    // open with its items.
    void Close();

    // Makes the write-backs of this open library place the directory after the end of the
    // file instead of over the old one: DirOffset moves there now, and again at a write-back
    // that follows a failed one, behind what that one left. The header moves to the new
    // directory only once it is on the disk, so a stop at any moment leaves either the old
    // directory or the new one in charge, complete; the old one's bytes become unused.
    // Errors: those of CheckWritable and CheckStream, EWriteError when the end lies beyond
    // what the header can address. An entry that runs past the end of the file makes the
    // write-back refuse (EWriteError) rather than lend it the directory's bytes.
    void MoveDirectoryToEnd();

    // The first item in directory order whose name and type equal the given ones, letter
    // case aside; nullptr when there is none. Needs no open library.
    TzrResourceItem* FindResource(std::string_view name, std::string_view type) const;

    int Count() const { return static_cast<int>(items_.size()); }
    // EListError outside 0 .. Count - 1.
    TzrResourceItem& Item(int index) const;
    // Appends a new item with the default fields.
    TzrResourceItem& Add();
    // Frees one item (the item's destruction marks the library modified).
    void Delete(int index);
    // Frees every item.
    void Clear();

    const void* Owner() const { return owner_; }
    bool IsOpen() const { return libraryStream_ != nullptr; }
    TFileStream* LibraryStream() const { return libraryStream_.get(); }
    const std::string& FileName() const { return fileName_; }
    bool ReadOnly() const { return readOnly_; }
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }
    std::int32_t DirOffset() const { return dirOffset_; }

    // EzrResStream "No library stream defined" when no library is open.
    void CheckStream() const;
    // EzrResStream "Read only library" when opened read-only.
    void CheckWritable() const;

    // Items report changes of their name or type so that lookups stay right.
    void InvalidateIndex() { indexValid_ = false; }

  private:
    void ReadDirectory();
    // The count and every item's entry, in directory order.
    std::vector<std::uint8_t> EncodeDirectory() const;
    // EWriteError when size bytes at DirOffset would overlap a defined entry's bytes.
    void CheckRoomForDirectory(std::int64_t size) const;
    // DirOffset at the end of the file; EWriteError when the header cannot address that.
    void PlaceDirectoryAtEnd();
    void WriteDirectory();
    void WriteHeader(std::int32_t directoryOffset);

    const void* owner_;
    std::unique_ptr<TFileStream> libraryStream_;
    std::string fileName_;
    bool readOnly_ = false;
    bool modified_ = false;
    std::int32_t dirOffset_ = -1;
    bool directoryComplete_ = false;  // the last ReadDirectory read every entry
    // Where the directory the last ReadDirectory read began and ended: those bytes are the
    // directory's already, whatever an entry claims.
    std::int64_t readDirectoryStart_ = -1;
    std::int64_t readDirectoryEnd_ = -1;
    bool directoryAtEnd_ = false;  // MoveDirectoryToEnd was asked for since Open
    std::vector<std::unique_ptr<TzrResourceItem>> items_;

    // Rebuilt on the first lookup after any change of the items.
    mutable ResourceIndex index_;
    mutable bool indexValid_ = false;
};
