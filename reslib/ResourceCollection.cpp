#include "reslib/ResourceCollection.h"

#include <sys/stat.h>

#include <algorithm>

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
    libraryStream_ = std::move(stream);
    ReadDirectory();
    fileName_ = fileName;
}

void TzrResourceCollection::ReadDirectory() {
    CheckStream();
    directoryComplete_ = false;
    TFileStream& stream = *libraryStream_;
    PositionGuard guard(stream);
    stream.SetPosition(0);

    std::uint8_t header[zrformat::kHeaderSize];
    if (stream.Read(header, sizeof header) != sizeof header) {
        throw EzrNoResStream();
    }
    std::uint32_t magic = 0;
    std::int32_t directoryOffset = 0;
    for (int i = 3; i >= 0; --i) {
        magic = (magic << 8) | header[i];
        directoryOffset = static_cast<std::int32_t>(
            (static_cast<std::uint32_t>(directoryOffset) << 8) | header[4 + i]);
    }
    // An offset inside the header cannot point at a directory: such a file is no library.
    if (magic != zrformat::kMagic || directoryOffset < zrformat::kHeaderSize) {
        throw EzrNoResStream();
    }
    stream.SetPosition(directoryOffset);
    dirOffset_ = directoryOffset;
    const std::int32_t count = zrformat::ReadInt32Partial(stream, 0);
    // Every entry takes at least 16 bytes, so the file bounds what is worth reserving.
    const std::int64_t plausible = std::clamp<std::int64_t>(count, 0, stream.Remaining() / 16);
    items_.reserve(items_.size() + static_cast<std::size_t>(plausible));
    for (std::int32_t i = 0; i < count; ++i) {
        Add().LoadFromStream(stream);
    }
    directoryComplete_ = true;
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

void TzrResourceCollection::WriteDirectory() {
    CheckWritable();
    CheckStream();
    TFileStream& stream = *libraryStream_;
    stream.SetPosition(dirOffset_);
    const std::int64_t directoryStart = stream.Position();
    // The count, offsets, sizes and header are written with the plain write; a short write
    // there would leave a directory that lies, so it is reported like any other.
    const std::int64_t before = stream.Position();
    zrformat::WriteInt32Unchecked(stream, static_cast<std::int32_t>(items_.size()));
    if (stream.Position() != before + 4) {
        throw EWriteError();
    }
    for (const auto& item : items_) {
        const std::int64_t start = stream.Position();
        item->SaveToStream(stream);
        const auto expected =
            static_cast<std::int64_t>(16 + item->ResName().size() + item->ResType().size());
        if (stream.Position() != start + expected) {
            throw EWriteError();
        }
    }
    WriteHeader(static_cast<std::int32_t>(directoryStart));
}

void TzrResourceCollection::WriteHeader(std::int32_t directoryOffset) {
    CheckWritable();
    CheckStream();
    TFileStream& stream = *libraryStream_;
    PositionGuard guard(stream);
    stream.SetPosition(0);
    zrformat::WriteInt32Unchecked(stream, static_cast<std::int32_t>(zrformat::kMagic));
    zrformat::WriteInt32Unchecked(stream, directoryOffset);
    if (stream.Position() != zrformat::kHeaderSize) {
        throw EWriteError();
    }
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
