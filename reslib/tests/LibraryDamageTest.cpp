// A library's directory read as far as the file holds it: the damage named where the
// collection would read an empty library or fail, the refusal of a damaged library by the
// programs that read one whole, and earlier directories found by their bytes.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "AllocationProbe.h"
#include "reslib/DirectoryScan.h"
#include "reslib/LibraryDamage.h"
#include "reslib/LibraryOpening.h"
#include "reslib/ResLibErrors.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/LibraryBytes.h"
#include "testsupport/NameFromWhat.h"
#include "testsupport/TempFolderTest.h"
#include "testsupport/VectorStream.h"

using namespace libbytes;

namespace {

// Builds libraries in memory, byte by byte, and checks two ways of reading a directory that may be
// broken. The first follows the header's offset, keeps the entries it can read and names the place
// where reading stopped. The second ignores that offset and searches the bytes before a given
// position for a whole directory. Most expected positions follow from the layout: an 8-byte
// header, then data, a 4-byte count, and entries whose two texts each carry a 4-byte length.
VectorStream StreamOf(const std::string& bytes) {
    return VectorStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The two counts differ when the last entry has both texts but breaks off in its offset or size:
// "an offset cut" gives 2 entries, 1 of them whole. The position is where the unreadable field
// starts, not where the file ends: in "a name's length cut" the field starts at byte 22 and the
// file ends at byte 23.
struct DamageCase {
    const char* what;
    std::string bytes;
    std::size_t entries;             // read, the last one cut short in its numbers included
    std::size_t whole;               // read whole
    std::optional<std::int64_t> at;  // the damage's position, none when undamaged
    std::string description;
};

// GoogleTest finds this by the type's namespace and prints the short label in place of the raw
// bytes of the case.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.what;
}

// Ten bytes behind the 8-byte header, which is why most cases put their directory at 18.
const std::string kData = "0123456789";             // bytes 8 to 17
// Name 4 + 1, type 4 + 3, offset 4 and size 4.
const std::string kOne = Entry("a", "txt", 8, 10);  // 20 bytes

// The positions add up field by field. In "an offset cut" the count at 18 ends at 22, the first
// entry ends at 42, and the texts "b" and "c" take 5 bytes each, so the offset starts at 52; its
// single byte ends the file at 53. In "a size cut" the whole offset is there, and the size would
// start at 56, right where the file ends. Data said to run past the end of the file is not damage
// to the directory, so the entry with size 999 is read whole.
std::vector<DamageCase> DamageCases() {
    return {
        {"the worked example", WorkedExample(), 1, 1, std::nullopt, ""},
        {"a count of 0", Header(18) + kData + Int32(0), 0, 0, std::nullopt, ""},
        {"a negative count", Header(18) + kData + Int32(-4), 0, 0, std::nullopt, ""},
        {"an entry running past the end", Header(18) + kData + Int32(1) + Entry("a", "txt", 8, 999),
         1, 1, std::nullopt, ""},
        {"an entry ending exactly at the end",
         Header(18) + kData + Int32(1) + Entry("a", "t", 8, 28), 1, 1, std::nullopt, ""},
        {"the directory offset at the end", Header(18) + kData, 0, 0, 18,
         "the header points at a directory at byte 18, but the file ends at byte 18"},
        {"the directory offset one byte before the end", Header(17) + kData, 0, 0, 17,
         "the file ends at byte 18, inside the count of the directory at byte 17"},
        {"the largest directory offset", Header(kMaxInt) + kData, 0, 0, kMaxInt,
         "the header points at a directory at byte 2147483647, but the file ends at byte 18"},
        {"a count of three bytes", Header(18) + kData + std::string("\x01\x00\x00", 3), 0, 0, 18,
         "the file ends at byte 21, inside the count of the directory at byte 18"},
        {"a name's length cut", Header(18) + kData + Int32(1) + "\x01", 0, 0, 22,
         "the file ends at byte 23, inside the name of entry 0 at byte 22 of the directory at "
         "byte 18, which counts 1 entry"},
        {"a name longer than the rest of the file",
         Header(18) + kData + Int32(1) + Int32(kMaxInt) + "abc", 0, 0, 22,
         "the file ends at byte 29, inside the name of entry 0 at byte 22 of the directory at "
         "byte 18, which counts 1 entry"},
        {"a negative type length", Header(18) + kData + Int32(1) + Text("a") + Int32(-2) + "xxxx",
         0, 0, 27,
         "the length of the type of entry 0 at byte 27 of the directory at byte 18 is negative"},
        {"an offset cut", Header(18) + kData + Int32(2) + kOne + Text("b") + Text("c") + "\x09", 2,
         1, 52,
         "the file ends at byte 53, inside the offset of entry 1 at byte 52 of the directory at "
         "byte 18, which counts 2 entries"},
        {"a size cut", Header(18) + kData + Int32(2) + kOne + Text("b") + Text("c") + Int32(8), 2,
         1, 56,
         "the file ends at byte 56, inside the size of entry 1 at byte 56 of the directory at "
         "byte 18, which counts 2 entries"},
        {"a count larger than the entries", Header(18) + kData + Int32(3) + kOne + kOne, 2, 2, 62,
         "the file ends at byte 62, inside the name of entry 2 at byte 62 of the directory at "
         "byte 18, which counts 3 entries"},
    };
}

}  // namespace

class LibraryDamageRead : public testing::TestWithParam<DamageCase> {};

TEST_P(LibraryDamageRead, NamesTheDamageAndKeepsWhatCanBeRead) {
    const DamageCase& c = GetParam();
    VectorStream stream = StreamOf(c.bytes);
    // A position that is neither the start nor a place where reading would stop, so putting it
    // back can be told from rewinding. It also shows that the reader finds the header by itself.
    stream.SetPosition(5);
    // Reset directly before the call, so that building the case and its stream does not count. One
    // case claims a name of 2147483647 bytes in a file of 29; reserving that much would pass the
    // 64 MiB limit.
    allocprobe::Reset();
    const DirectoryReading reading = ReadDirectoryAsFarAsPossible(stream);
    EXPECT_LT(allocprobe::Largest(), allocprobe::kHostileSize);
    EXPECT_EQ(stream.Position(), 5) << "the position is put back";
    EXPECT_EQ(reading.fileSize, static_cast<std::int64_t>(c.bytes.size()));
    EXPECT_EQ(reading.entries.size(), c.entries);
    EXPECT_EQ(reading.wholeEntries, c.whole);
    // Fatal, because the damage is dereferenced below and has to be there.
    ASSERT_EQ(reading.damage.has_value(), c.at.has_value());
    if (c.at) {
        EXPECT_EQ(reading.damage->at, *c.at);
        EXPECT_EQ(reading.damage->description, c.description);
        // With damage the end of the directory is unknown, which -1 stands for.
        EXPECT_EQ(reading.directoryEnd, -1);
    } else {
        // In the undamaged cases the directory is the last thing in the file, so its end is the
        // file's size. A count of 0 or below ends it right after the count: 18 + 4 = 22.
        EXPECT_EQ(reading.directoryEnd, static_cast<std::int64_t>(c.bytes.size()));
    }
    // The shorter question must agree with the full reading, on the same stream and after it has
    // been used once.
    EXPECT_EQ(FindLibraryDamage(stream).has_value(), c.at.has_value());
}

INSTANTIATE_TEST_SUITE_P(Shapes, LibraryDamageRead, testing::ValuesIn(DamageCases()),
                         NameFromWhat());

// The same files opened as a program opens them: the collection keeps what the file still
// holds, the damage is the one read above, and a program that reads the library whole
// refuses exactly the damaged ones, naming the damage.
class LibraryDamageOpen : public TempFolderTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(LibraryDamageOpen, IsRefusedByAProgramThatReadsTheLibraryWhole) {
    const DamageCase& c = GetParam();
    TzrResourceCollection collection;
    const OpenedLibrary opened = OpenAsFarAsPossible(collection, Write("lib.zrl", c.bytes), true);
    EXPECT_TRUE(collection.IsOpen());
    EXPECT_GE(collection.Count(), static_cast<int>(c.whole));
    EXPECT_LE(collection.Count(), static_cast<int>(c.entries));
    ASSERT_EQ(opened.damage.has_value(), c.at.has_value());
    if (!c.at) {
        EXPECT_TRUE(opened.readWhole);
        EXPECT_NO_THROW(RefuseDamagedLibrary(opened));
        return;
    }
    EXPECT_EQ(opened.damage->description, c.description);
    try {
        RefuseDamagedLibrary(opened);
        ADD_FAILURE() << "a damaged library was not refused";
    } catch (const EzrDamagedLibrary& e) {
        EXPECT_EQ(e.Message(), "damaged library: " + c.description);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LibraryDamageOpen, testing::ValuesIn(DamageCases()),
                         NameFromWhat());

TEST(LibraryDamage, AFileThatIsNoLibraryIsRefusedAsTheCollectionRefusesIt) {
    // An empty file, one a byte short of a header, and a directory offset of 7 that points into
    // the header. The last is laid out like a library without entries, offset 8 and count 0, so
    // its first four bytes must be what gets it refused. It starts with a zero byte, so the string
    // needs its explicit length of 4; otherwise it would end before that byte.
    for (const std::string& bytes : {std::string(), Header(18).substr(0, 7), Header(7) + kData,
                                     std::string("\x00\x7A\x40\xB8", 4) + Int32(8) + Int32(0)}) {
        VectorStream stream = StreamOf(bytes);
        EXPECT_THROW(ReadDirectoryAsFarAsPossible(stream), EzrNoResStream) << bytes.size();
    }
}

namespace {

// The data of two resources, then the directory a first write-back moved behind them, then
// the one that replaced it.
const std::string kAB = "AAAABBBBBB";  // bytes 8 to 17
// The count and two entries of 18 bytes each make 40, so it ends where the next directory starts,
// at 58. The data of "b" is 12 + 6 = 18, which ends where this directory begins.
const std::string kFirst = Int32(2) + Entry("a", "t", 8, 4) + Entry("b", "t", 12, 6);  // 18..57
const std::string kSecond = Int32(1) + Entry("b", "t", 12, 6);                         // 58..

}  // namespace

TEST(DirectoryScan, FindsTheLastWholeDirectoryBehindTheResourcesItLists) {
    // The header names the newer directory at 58, so the one at 18 can be found only by its bytes.
    const std::string file = Header(58) + kAB + kFirst + kSecond;
    VectorStream stream = StreamOf(file);
    // The second argument bounds the end of the directory: the one at 18 ends at exactly 58 and is
    // still accepted.
    const std::optional<FoundDirectory> found = FindEarlierDirectory(stream, 58);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->offset, 18);
    EXPECT_EQ(found->end, 58);
    ASSERT_EQ(found->entries.size(), 2u);
    EXPECT_EQ(found->entries[1].name, "b");
    // The entries come back decoded, not just counted.
    EXPECT_EQ(found->entries[1].offset, 12);

    // Everything before the end of the file: the later directory is the last one; a run of
    // its own entries inside the earlier one is never taken for a directory.
    const std::optional<FoundDirectory> last =
        FindEarlierDirectory(stream, static_cast<std::int64_t>(file.size()));
    ASSERT_TRUE(last.has_value());
    // The newer directory starts at 58 and its 22 bytes end at 80, the size of the file.
    EXPECT_EQ(last->offset, 58);

    // A directory that ends one byte after `before` is not whole there.
    EXPECT_FALSE(FindEarlierDirectory(stream, 57).has_value());
}

TEST(DirectoryScan, BytesThatCannotBeADirectoryAreNone) {
    // The first case has the -1 for offset and size that a new item starts with. The entry with
    // the long name points at real data, bytes 8 to 11, so its length is what rules it out. In a
    // run of zeros a count reads as 0, which is a directory without entries and must not be
    // reported as found.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no entry with data", Header(8) + Int32(1) + Entry("a", "t", -1, -1)},
        {"data behind the directory", Header(8) + Int32(1) + Entry("a", "t", 26, 4) + "DATA"},
        {"data inside the header", Header(8) + Int32(1) + Entry("a", "t", 4, 2)},
        {"a name too long to be one", Header(8) + kAB + Int32(1) +
                                          Text(std::string(kLongestScannedName + 1, 'n')) +
                                          Text("t") + Int32(8) + Int32(4)},
        {"zeros", Header(8) + std::string(200, '\0')},
    };
    // The bound is the whole file, so no case is turned down merely for ending too late.
    for (const auto& c : cases) {
        VectorStream stream = StreamOf(c.bytes);
        EXPECT_FALSE(
            FindEarlierDirectory(stream, static_cast<std::int64_t>(c.bytes.size())).has_value())
            << c.what;
    }
    // The data of an entry may end exactly where its directory begins.
    const std::string touching = Header(12) + "AAAA" + Int32(1) + Entry("a", "t", 8, 4);
    // The data starts at 8 and is 4 bytes long, so it ends at 12, the byte where the count begins.
    // Refusing equality here would lose directories written directly behind their data.
    VectorStream stream = StreamOf(touching);
    EXPECT_TRUE(FindEarlierDirectory(stream, static_cast<std::int64_t>(touching.size())));
}
