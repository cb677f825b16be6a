// Looking resources up by name and type, letter case aside, first match in directory order.

#include <random>

#include "LibraryFileTest.h"
#include "platform/core/AnsiUpperCase.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/LibraryBytes.h"

namespace {

// Checks the lookup by name and type against expected indexes and against a plain scan that keeps
// no index. A fixed table of entries is written as a library and queried in other letter cases.
// Further tests rename, retype, delete and add items between lookups, since the sorted index holds
// item numbers that go stale with such changes. Results are compared as item addresses, so finding
// a later duplicate instead of the first match counts as a failure.
struct NameType {
    std::string name;
    std::string type;
};

// The order matters: Library writes the entries as they stand here, so the number beside each is
// the index a lookup is expected to give.
const std::vector<NameType> kEntries = {
    {"default", "bmp"},    // 0
    {"Dup", "txt"},        // 1
    {"dup", "bmp"},        // 2
    {"DUP", "bmp"},        // 3
    {"\xC9t\xC9", "jpg"},  // 4  capital E acute, t, capital E acute
    {"", ""},              // 5
    {"ab", "c"},           // 6
    {"a", "bc"},           // 7
    {"stra\xDF"
     "e",
     "txt"},                           // 8  sharp s has no capital
    {"\x8A\x9F", "\x8C"},              // 9  capital S caron, Y diaeresis / capital OE
    {"\xD7", "x"},                     // 10 multiplication sign
    {std::string("n\0ul", 4), "bin"},  // 11
    {"2", "abcdefghijkl"},             // 12 name and type must not run together:
    {"abcdefghijkl", ""},              // 13 "2" + "abcdefghijkl" is 1, then 12 characters
};

// What the lookup must do, the slow way: upper-case and compare every item in order.
const TzrResourceItem* Scan(const TzrResourceCollection& lib, const std::string& name,
                            const std::string& type) {
    // Works on the items as they are now and keeps nothing between calls, so it cannot be out of
    // date after a change.
    for (int i = 0; i < lib.Count(); ++i) {
        const TzrResourceItem& item = lib.Item(i);
        if (AnsiUpperCase(item.ResName()) == AnsiUpperCase(name) &&
            AnsiUpperCase(item.ResType()) == AnsiUpperCase(type)) {
            return &item;
        }
    }
    return nullptr;
}

// Compares addresses because several entries are equal but for letter case and differ only in
// position. A null item equals no address and gives -1, the table's value for no match.
int IndexOf(const TzrResourceCollection& lib, const TzrResourceItem* item) {
    for (int i = 0; i < lib.Count(); ++i) {
        if (&lib.Item(i) == item) {
            return i;
        }
    }
    return -1;
}

}  // namespace

class FindResource : public LibraryFileTest {
  protected:
    std::string Library(const std::vector<NameType>& entries) {
        std::string dir = libbytes::Int32(static_cast<std::int32_t>(entries.size()));
        for (const auto& e : entries) {
            // All entries share the one data byte at offset 8; the lookups compare names and types
            // and do not read it.
            dir += libbytes::Entry(e.name, e.type, 8, 1);
        }
        // 8 header bytes and the "x" put the directory at byte 9.
        return Write(libbytes::Header(9) + "x" + dir);
    }
};

TEST_F(FindResource, FindsTheFirstEntryWhoseNameAndTypeMatchInAnyLetterCase) {
    TzrResourceCollection lib;
    lib.Open(Library(kEntries), true);
    ASSERT_EQ(lib.Count(), static_cast<int>(kEntries.size()));
    // For "dup" with "BMP", entry 1 has the right name but the wrong type, and entries 2 and 3
    // both match, so 2 is expected. For "abc" with an empty type, the letters of entry 6 run
    // together as "abc" too, but name and type are compared apart, so there is no match.
    const struct {
        std::string name;
        std::string type;
        int expected;  // index, or -1 for none
    } cases[] = {
        {"DEFAULT", "Bmp", 0},
        {"default", "bmp", 0},
        {"dup", "BMP", 2},
        {"dUp", "txt", 1},
        {"DUP", "TXT", 1},
        {"\xE9t\xE9", "JPG", 4},  // small e acute finds the capital
        {"\xC9T\xC9", "jpg", 4},
        {"", "", 5},
        {"a", "bc", 7},
        {"AB", "C", 6},
        {"abc", "", -1},
        {"a", "b", -1},
        {"STRA\xDF"
         "E",
         "TXT", 8},
        {"STRASSE", "txt", -1},
        {"\x9A\xFF", "\x9C", 9},
        {"\xF7", "X", -1},  // the division sign is no small multiplication sign
        {"\xD7", "X", 10},
        {std::string("N\0UL", 4), "BIN", 11},
        {"n", "bin", -1},
        {"default", "bmp ", -1},
        {"default", "", -1},
        {"missing", "bmp", -1},
        {"ABCDEFGHIJKL", "", 13},
        {"2", "ABCDEFGHIJKL", 12},
    };
    for (const auto& c : cases) {
        const TzrResourceItem* found = lib.FindResource(c.name, c.type);
        EXPECT_EQ(IndexOf(lib, found), c.expected)
            << testing::PrintToString(c.name) << " / " << testing::PrintToString(c.type);
        // Lookup and scan rest on the same upper-casing and could share a mistake in it; the fixed
        // index above would still show that one.
        EXPECT_EQ(found, Scan(lib, c.name, c.type));
    }
}

TEST_F(FindResource, FindsNothingInAClosedOrEmptyCollectionWithoutAnError) {
    TzrResourceCollection lib;
    // Looking up before Open matters: an index built over no items must not survive the opening,
    // or the later search for "default" would miss.
    EXPECT_EQ(lib.FindResource("default", "bmp"), nullptr);
    EXPECT_EQ(lib.FindResource("", ""), nullptr);
    lib.Open(Library({}), true);
    EXPECT_EQ(lib.FindResource("", ""), nullptr);
    lib.Close();
    lib.Open(Library(kEntries), true);
    ASSERT_NE(lib.FindResource("default", "bmp"), nullptr);
    lib.Close();
    // An index kept past Close would hold numbers of items that are gone, and Find would reach
    // beyond the end of the list with them.
    EXPECT_EQ(lib.FindResource("default", "bmp"), nullptr) << "no item outlives Close";
}

TEST_F(FindResource, SeesEveryChangeOfTheItems) {
    TzrResourceCollection lib;
    lib.Open(Library(kEntries), true);
    ASSERT_EQ(lib.FindResource("dup", "bmp"), &lib.Item(2));  // builds the lookup

    lib.Item(2).SetResName("gone");
    EXPECT_EQ(lib.FindResource("dup", "bmp"), &lib.Item(3)) << "rename: the next match";
    EXPECT_EQ(lib.FindResource("GONE", "bmp"), &lib.Item(2));

    // Entry 1 is "Dup", so with its new type it comes before the match at 3 that was found a
    // moment ago.
    lib.Item(1).SetResType("bmp");
    EXPECT_EQ(lib.FindResource("dup", "bmp"), &lib.Item(1)) << "retype: an earlier match";
    EXPECT_EQ(lib.FindResource("dup", "txt"), nullptr);

    lib.Delete(1);
    // The former item 3 is now item 2. An index still holding the old numbers would look at the
    // wrong items.
    EXPECT_EQ(lib.FindResource("dup", "bmp"), &lib.Item(2)) << "delete: indexes move up";

    TzrResourceItem& added = lib.Add();
    // Each setter drops the index again, so the item is found under its final name and type.
    added.SetResName("new");
    added.SetResType("gif");
    EXPECT_EQ(lib.FindResource("NEW", "GIF"), &added);

    lib.Delete(0);
    EXPECT_EQ(lib.FindResource("default", "bmp"), nullptr);
    // The item has moved down by one place, but the list holds pointers, so its address and the
    // reference stay valid.
    EXPECT_EQ(lib.FindResource("new", "gif"), &added);
}

TEST_F(FindResource, AgreesWithAPlainScanThroughRandomChanges) {
    // Few distinct spellings, so that most lookups meet several matches in different case.
    const std::string nameParts[] = {"a", "A", "b", "\xE0", "\xC0", "\xFF", "\x9F", ""};
    const std::string types[] = {"bmp", "BMP", "Bmp", "txt", "", "\xE9", "\xC9"};
    // A fixed seed repeats the same number sequence on every run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    auto pick = [&random](const auto& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, std::size(from) - 1)(random)];
    };
    auto randomName = [&] { return pick(nameParts) + pick(nameParts); };

    TzrResourceCollection lib;  // closed: lookups need no open library
    // Letter case aside, two parts give 21 different names, and there are 4 different types. That
    // makes 84 keys for 200 items, so many keys have several matches.
    for (int i = 0; i < 200; ++i) {
        TzrResourceItem& item = lib.Add();
        item.SetResName(randomName());
        item.SetResType(pick(types));
    }
    for (int round = 0; round < 300; ++round) {
        // Deletes and adds take turns, one of each in four rounds, so the count stays at 199 or
        // 200 and the upper bound cannot fall below 0.
        const int at = std::uniform_int_distribution<int>(0, lib.Count() - 1)(random);
        switch (round % 4) {
            case 0:
                lib.Item(at).SetResName(randomName());
                break;
            case 1:
                lib.Item(at).SetResType(pick(types));
                break;
            case 2:
                lib.Delete(at);
                break;
            default: {
                TzrResourceItem& item = lib.Add();
                item.SetResName(randomName());
                item.SetResType(pick(types));
            }
        }
        // Queries follow every single change, so an index left stale by one kind of change is met
        // before another change can hide it.
        for (int q = 0; q < 8; ++q) {
            const std::string name = randomName();
            const std::string type = pick(types);
            ASSERT_EQ(lib.FindResource(name, type), Scan(lib, name, type))
                << "round " << round << ": " << testing::PrintToString(name) << " / "
                << testing::PrintToString(type);
        }
    }
}
