// One directory entry: its fields, how it reads and writes itself, the bytes it hands out,
// and what its destruction does.

#include <limits>
#include <typeinfo>

#include "AllocationProbe.h"
#include "LibraryFileTest.h"
#include "platform/core/Errors.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/ExpectError.h"
#include "testsupport/FullStream.h"
#include "testsupport/LibraryBytes.h"

using namespace libbytes;

namespace {

std::string Str(const TMemoryStream& s) {
    return {s.Bytes().begin(), s.Bytes().end()};
}

TMemoryStream StreamOf(const std::string& bytes) {
    return TMemoryStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// An object that reports its destruction.
class Probe : public TObject {
  public:
    // Only a reference is kept, so the flag must outlive the probe.
    explicit Probe(bool& freed) : freed_(freed) {}
    ~Probe() override { freed_ = true; }

  private:
    bool& freed_;
};

}  // namespace

class ResourceItem : public LibraryFileTest {
  protected:
    // The worked example, opened read-only; its one item.
    TzrResourceItem& OpenExample(TzrResourceCollection& lib) {
        lib.Open(Write(libbytes::WorkedExample()), true);
        // The reference is good only while the collection holds the item. Deleting the item or
        // closing the collection ends it.
        return lib.Item(0);
    }
};

TEST_F(ResourceItem, WritesItsEntryAsNameTypeOffsetSize) {
    TzrResourceCollection lib;
    TzrResourceItem& item = OpenExample(lib);
    const struct {
        std::string name;
        std::string type;
    } renames[] = {{"default", "bmp"}, {"", ""}, {std::string("\0\xFF", 2), "Jpeg"}};
    for (const auto& r : renames) {
        item.SetResName(r.name);
        item.SetResType(r.type);
        TMemoryStream out;
        item.SaveToStream(out);
        // Offset 8 and size 246 stay the same through each renaming, since only the two texts were
        // set.
        EXPECT_EQ(Str(out), Entry(r.name, r.type, 8, 246));
    }
    // Renaming an item does not by itself mark the library as modified.
    EXPECT_FALSE(lib.Modified());
}

TEST_F(ResourceItem, ReadsItsEntryAndOverwritesOffsetAndSizeOnlyWithTheBytesThatArrive) {
    TzrResourceCollection lib;
    TzrResourceItem& item = lib.Add();
    // The entry takes (4 + 5) + (4 + 3) + 4 + 4 = 24 bytes. The text after it must stay unread,
    // because in a directory the next entry would start there.
    TMemoryStream full = StreamOf(Entry("first", "txt", 0x11223344, 0x55667788) + "rest");
    item.LoadFromStream(full);
    EXPECT_EQ(item.ResName(), "first");
    EXPECT_EQ(item.ResType(), "txt");
    EXPECT_EQ(item.ResOffset(), 0x11223344);
    EXPECT_EQ(item.ResSize(), 0x55667788);
    EXPECT_EQ(full.Position(), 24) << "exactly one entry read";

    // Two bytes of the offset arrive and none of the size. AA BB replace the low half of
    // 0x11223344, which gives 0x1122BBAA, and the size keeps the value of the previous load.
    TMemoryStream cut = StreamOf(Text("second") + Text("") + "\xAA\xBB");
    item.LoadFromStream(cut);
    EXPECT_EQ(item.ResName(), "second");
    EXPECT_EQ(item.ResType(), "");
    EXPECT_EQ(item.ResOffset(), 0x1122BBAA);
    EXPECT_EQ(item.ResSize(), 0x55667788);
}

TEST_F(ResourceItem, AShortWriteOfANameOrTypeIsAWriteError) {
    TzrResourceCollection lib;
    TzrResourceItem& item = OpenExample(lib);
    // With its length, the name "default" takes bytes 0 to 10 and the type "bmp" bytes 11 to 17.
    // Room for 0 or 2 bytes stops in the name's length, 6 in its characters, and 11 or 13 at the
    // type's length. The offset and size after them are not covered here.
    for (const std::size_t room : {0, 2, 6, 11, 13}) {  // inside the name's or type's bytes
        FullStream out(room);
        EXPECT_THROW(item.SaveToStream(out), EWriteError) << room;
    }
}

TEST_F(ResourceItem, HandsOutTheResourceBytesAsANewStreamAtPositionZero) {
    TzrResourceCollection lib;
    TzrResourceItem& item = OpenExample(lib);
    std::unique_ptr<TMemoryStream> first = item.CreateResStream();
    EXPECT_EQ(first->Size(), 246);
    EXPECT_EQ(first->Position(), 0);
    EXPECT_EQ(Str(*first), libbytes::SmallBitmapFile());

    std::unique_ptr<TMemoryStream> second = item.CreateResStream();
    first->SetPosition(0);
    // Overwrites the start of the first stream and then frees it. If the two shared a buffer, the
    // second would show the change.
    first->WriteBuffer("XX", 2);
    first.reset();
    EXPECT_EQ(Str(*second), libbytes::SmallBitmapFile()) << "two independent streams";
    EXPECT_EQ(item.ResSize(), 246);
    // Handing out raw bytes neither decodes the resource nor keeps an object for it.
    EXPECT_EQ(item.KeptObject(), nullptr);
    EXPECT_FALSE(lib.Modified());
}

TEST_F(ResourceItem, AResourceWithoutDataIsNotDefinedAlsoWithoutALibraryStream) {
    auto expectNotDefined = [](TzrResourceItem& item, const std::string& what) {
        try {
            item.CreateResStream();
            ADD_FAILURE() << what << ": no error";
        } catch (const EzrResLib& e) {
            // The handler also catches derived classes, so the exact class is compared separately.
            EXPECT_EQ(typeid(e), typeid(EzrResStream)) << what;
            EXPECT_EQ(e.Message(), "Resource not defined") << what;
        }
    };
    // In each pair the offset or the size is zero or negative, and one such value is enough to
    // make the resource undefined.
    const std::pair<std::int32_t, std::int32_t> offsetSize[] = {
        {0, 10}, {8, 0}, {-1, -1}, {-1, 10}, {8, -1}, {kMinInt, 5}, {0, 0}};
    for (const auto& [offset, size] : offsetSize) {
        const std::string entry = Entry("r", "gif", offset, size);
        const std::string what = std::to_string(offset) + " + " + std::to_string(size);
        TzrResourceCollection lib;
        // The ten data bytes follow the 8-byte header, so the directory starts at 18. The data is
        // really there, so only the entry's own numbers can make the resource undefined.
        lib.Open(Write(Header(18) + "0123456789" + Int32(1) + entry), true);
        EXPECT_FALSE(lib.Item(0).IsDefined());
        expectNotDefined(lib.Item(0), what);
        lib.Close();

        // The same entry without an open file must give the same error, so the check for a defined
        // resource comes before the one for a library stream.
        TzrResourceItem& closed = lib.Add();
        TMemoryStream bytes = StreamOf(entry);
        closed.LoadFromStream(bytes);
        expectNotDefined(closed, what + " on a closed collection");
    }
}

TEST_F(ResourceItem, ADefinedResourceOfAClosedCollectionHasNoLibraryStream) {
    TzrResourceCollection lib;
    TzrResourceItem& item = lib.Add();
    // Offset 8 and size 3 count as defined, so the call gets past that check and fails on the
    // missing stream.
    TMemoryStream entry = StreamOf(Entry("r", "txt", 8, 3));
    item.LoadFromStream(entry);
    ExpectError<EzrResStream>([&] { item.CreateResStream(); }, "No library stream defined");
}

TEST_F(ResourceItem, AResourcePastTheEndOfTheFileIsAReadErrorWithoutReservingItsSize) {
    const std::string example = libbytes::WorkedExample();  // 284 bytes
    const struct {
        std::int32_t offset;
        std::int32_t size;
        // The end of the file is the bound, not the end of the data: 8 + 276 = 284 is readable
        // although it runs through the directory. 8 + 277 is one byte too many. The kMaxInt rows
        // have sums that do not fit in 32 bits, so a check adding them in that width would go
        // wrong.
        bool readable;
    } cases[] = {
        {8, 276, true},
        {280, 4, true},
        {8, 277, false},
        {284, 1, false},
        {kMaxInt, kMaxInt, false},
        {1, kMaxInt, false},
    };
    for (const auto& c : cases) {
        TzrResourceCollection lib;
        lib.Open(Write(example), true);
        TzrResourceItem& item = lib.Add();
        TMemoryStream entry = StreamOf(Entry("r", "bin", c.offset, c.size));
        item.LoadFromStream(entry);
        // Reset after opening and loading, so that only the allocations for the resource stream
        // are measured.
        allocprobe::Reset();
        if (c.readable) {
            EXPECT_EQ(Str(*item.CreateResStream()),
                      example.substr(static_cast<std::size_t>(c.offset),
                                     static_cast<std::size_t>(c.size)));
        } else {
            try {
                item.CreateResStream();
                ADD_FAILURE() << c.offset << " + " << c.size;
            } catch (const EReadError& e) {
                EXPECT_EQ(e.Message(), "Stream read error");
            }
            EXPECT_LT(allocprobe::Largest(), allocprobe::kHostileSize);
        }
    }
}

TEST_F(ResourceItem, SetResObjectKeepsTheNewObjectAndHandsBackTheReplacedOne) {
    TzrResourceCollection lib;
    TzrResourceItem& item = OpenExample(lib);
    bool firstFreed = false;
    bool secondFreed = false;
    auto first = std::make_unique<Probe>(firstFreed);
    // Taken before the move, which leaves the smart pointer empty.
    Probe* const firstRaw = first.get();
    EXPECT_EQ(item.SetResObject(std::move(first)), nullptr);
    lib.LibraryStream()->SetPosition(0);
    // The entry's type is "bmp", so without a kept object this call would decode the bitmap from
    // the file.
    EXPECT_EQ(item.ResObject(), firstRaw) << "a kept object is returned as it is";
    EXPECT_EQ(lib.LibraryStream()->Position(), 0) << "without touching the file";

    std::unique_ptr<TObject> replaced = item.SetResObject(std::make_unique<Probe>(secondFreed));
    EXPECT_EQ(replaced.get(), firstRaw);
    EXPECT_FALSE(firstFreed) << "the replaced object belongs to the caller now";
    replaced.reset();
    EXPECT_TRUE(firstFreed);

    EXPECT_FALSE(secondFreed);
    lib.Delete(0);
    EXPECT_TRUE(secondFreed) << "freeing the item frees its object";
}

TEST_F(ResourceItem, FreeingAnItemMarksTheLibraryModifiedEvenReadOnlyAndCloseFreesKeptObjects) {
    const std::string path = Write(libbytes::WorkedExample());
    TzrResourceCollection lib;
    lib.Open(path, true);
    // Adds a second item at index 1, so that one can be deleted while the item holding the probe
    // stays.
    lib.Add();
    bool freed = false;
    lib.Item(0).SetResObject(std::make_unique<Probe>(freed));
    lib.Delete(1);
    EXPECT_TRUE(lib.Modified());
    // Deleting one item must leave its neighbour's object alone.
    EXPECT_FALSE(freed);
    lib.Close();
    EXPECT_TRUE(freed);
    // The modified flag is set, yet closing a library opened read-only must not write the
    // directory back.
    EXPECT_EQ(Slurp(path), libbytes::WorkedExample());
}
