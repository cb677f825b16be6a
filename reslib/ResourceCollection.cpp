#include "reslib/ResourceCollection.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/Errors.h"
#include "reslib/LibraryFormat.h"

namespace {

bool IsExistingFile(const std::string& fileName) {
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Restores a stream's position when the scope ends, however it ends.
class PositionGuard {
  public:
    explicit PositionGuard(TStream& stream) : stream_(stream), saved_(stream.Position()) {}
    ~PositionGuard() {
        try {
            stream_.SetPosition(saved_);
        } catch (...) {
        }
    }
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;

  private:
    TStream& stream_;
    std::int64_t saved_;
};

}  // namespace

TzrResourceCollection::TzrResourceCollection(const void* owner) : owner_(owner) {}

TzrResourceCollection::~TzrResourceCollection() {
    try {
        Close();
    } catch (...) {
        // A write-back that fails while the collection goes away has nobody to tell; the
        // file is released and the items freed all the same.
    }
    libraryStream_.reset();
    items_.clear();
}

void TzrResourceCollection::Open(const std::string& fileName, bool readOnly) {
    if (IsOpen()) {
        throw EzrResStreamDefined();
    }
    // The file is opened first and its existence asked only when that fails: the outcome is
    // that of looking first (a missing file or a folder is not found and leaves ReadOnly
    // alone; a file that exists but cannot be opened is EFOpenError after ReadOnly was set),
    // with one system call less on every open that succeeds.
    std::unique_ptr<TFileStream> stream;
    try {
        stream = std::make_unique<TFileStream>(
            fileName, readOnly ? TFileMode::OpenRead : TFileMode::OpenReadWrite);
    } catch (const EFOpenError&) {
        if (!IsExistingFile(fileName)) {
            throw EzrResLib::FileNotFound(fileName);
        }
        readOnly_ = readOnly;
        throw;
    }
    readOnly_ = readOnly;
    directoryAtEnd_ = false;
    libraryStream_ = std::move(stream);
    ReadDirectory();
    fileName_ = fileName;
}

void TzrResourceCollection::ReadDirectory() {
    CheckStream();
    directoryComplete_ = false;
    readDirectoryStart_ = readDirectoryEnd_ = -1;
    TFileStream& stream = *libraryStream_;
    PositionGuard guard(stream);
    stream.SetPosition(0);

    std::array<std::uint8_t, zrformat::kHeaderSize> header{};
    if (stream.Read(header.data(), header.size()) != header.size()) {
        throw EzrNoResStream();
    }
    // An offset inside the header cannot point at a directory: such a file is no library.
    const std::int32_t directoryOffset = zrformat::DirectoryOffsetOf(header);
    if (directoryOffset < 0) {
        throw EzrNoResStream();
    }
    stream.SetPosition(directoryOffset);
    dirOffset_ = directoryOffset;
    const std::int32_t count = zrformat::ReadCount(stream);
    // Every entry takes at least 16 bytes, so the file bounds what is worth reserving.
    const std::int64_t plausible = std::clamp<std::int64_t>(count, 0, stream.Remaining() / 16);
    items_.reserve(items_.size() + static_cast<std::size_t>(plausible));
    for (std::int32_t i = 0; i < count; ++i) {
        Add().LoadFromStream(stream);
    }
    directoryComplete_ = true;
    readDirectoryStart_ = directoryOffset;
    readDirectoryEnd_ = stream.Position();
}

void TzrResourceCollection::Close() {
    if (IsOpen()) {
        // After a failed open the directory in the file was never read whole: writing one
        // back would overwrite bytes we do not understand.
        if (!readOnly_ && modified_ && directoryComplete_) {
            WriteDirectory();
            libraryStream_->Flush();
        }
        libraryStream_.reset();
        Clear();
    }
    fileName_.clear();
}

void TzrResourceCollection::MoveDirectoryToEnd() {
    CheckWritable();
    CheckStream();
    PlaceDirectoryAtEnd();
    directoryAtEnd_ = true;
}

void TzrResourceCollection::PlaceDirectoryAtEnd() {
    // An entry that claims bytes past the end keeps the directory from going there: the
    // room check refuses, rather than giving that entry the directory's bytes, or a run of
    // zeros, for its own.
    const std::int64_t end = libraryStream_->Size();
    if (end > std::numeric_limits<std::int32_t>::max()) {
        throw EWriteError();  // the header could not point there
    }
    dirOffset_ = static_cast<std::int32_t>(end);
}

std::vector<std::uint8_t> TzrResourceCollection::EncodeDirectory() const {
    std::vector<zrformat::EntryFields> entries;
    entries.reserve(items_.size());
    for (const auto& item : items_) {
        entries.push_back({item->ResName(), item->ResType(), item->ResOffset(), item->ResSize()});
    }
    return zrformat::EncodeDirectory(entries);
}

void TzrResourceCollection::CheckRoomForDirectory(std::int64_t size) const {
    // Only the bytes the directory newly takes must belong to no entry. Where it was read, an
    // entry that claims its bytes shared them with it all along, and writing it there again
    // is what a write-back in place has always done.
    std::int64_t start = dirOffset_;
    if (start == readDirectoryStart_) {
        start = std::max(start, readDirectoryEnd_);
    }
    const std::int64_t end = std::int64_t{dirOffset_} + size;
    if (start >= end) {
        return;
    }
    for (const auto& item : items_) {
        const std::int64_t first = item->ResOffset();
        if (item->IsDefined() && first < end && start < first + item->ResSize()) {
            throw EWriteError();
        }
    }
}

void TzrResourceCollection::WriteDirectory() {
    CheckWritable();
    CheckStream();
    if (directoryAtEnd_) {
        // Placed anew: a failed write-back may have left its directory at the old place, with
        // the header already pointing at it, so a new attempt goes behind that too.
        PlaceDirectoryAtEnd();
    }
    const std::vector<std::uint8_t> directory = EncodeDirectory();
    // Checked before anything is written: a refused write-back leaves the file as it was.
    CheckRoomForDirectory(static_cast<std::int64_t>(directory.size()));
    TFileStream& stream = *libraryStream_;
    stream.SetPosition(dirOffset_);
    stream.WriteBuffer(directory.data(), directory.size());
    // The directory reaches the disk before the header that points at it: when the header
    // moves to a new place, a stop between the two leaves the old directory in charge.
    stream.Flush();
    WriteHeader(dirOffset_);
}

void TzrResourceCollection::WriteHeader(std::int32_t directoryOffset) {
    CheckWritable();
    CheckStream();
    TFileStream& stream = *libraryStream_;
    PositionGuard guard(stream);
    stream.SetPosition(0);
    const auto header = zrformat::EncodeHeader(directoryOffset);
    stream.WriteBuffer(header.data(), header.size());
}

TzrResourceItem* TzrResourceCollection::FindResource(std::string_view name,
                                                     std::string_view type) const {
    if (items_.empty()) {
        return nullptr;
    }
    if (!indexValid_) {
        index_.Build(items_);
        indexValid_ = true;
    }
    const int found = index_.Find(items_, name, type);
    return found < 0 ? nullptr : items_[static_cast<std::size_t>(found)].get();
}

TzrResourceItem& TzrResourceCollection::Item(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError(index);
    }
    return *items_[static_cast<std::size_t>(index)];
}

TzrResourceItem& TzrResourceCollection::Add() {
    items_.push_back(std::make_unique<TzrResourceItem>(*this));
    indexValid_ = false;
    return *items_.back();
}

void TzrResourceCollection::Delete(int index) {
    Item(index);  // checks the index
    items_.erase(items_.begin() + index);
    indexValid_ = false;
}

void TzrResourceCollection::Clear() {
    items_.clear();
    indexValid_ = false;
}

void TzrResourceCollection::CheckStream() const {
    if (!IsOpen()) {
        throw EzrResStream::NoStream();
    }
}

void TzrResourceCollection::CheckWritable() const {
    if (readOnly_) {
        throw EzrResStream::ReadOnly();
    }
}
