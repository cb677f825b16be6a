// The collection's states: closed, open read-only, open writable, and the way each
// operation moves between them or refuses to.

#include <sys/stat.h>

#include <filesystem>
#include <typeinfo>

#include "LibraryFileTest.h"
#include "platform/core/Errors.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/ExpectError.h"
#include "testsupport/LibraryBytes.h"

namespace fs = std::filesystem;

// Drives a resource collection through its life on small files written by the fixture: new,
// opened, refused, edited, closed, destroyed. After each step the tests read back the stream,
// name, flag, count and modified mark, so they show both what a step changes and what it leaves
// alone. Several tests go on using the same collection after a refusal, because a failed open may
// leave the file attached or the read-only flag set. Others open the same path through a second
// collection, which works only while no other one holds the file.
class CollectionState : public LibraryFileTest {
  protected:
    // A library of two text resources, "one" and "two".
    std::string TwoEntries(const std::string& name = "lib.zrl") {
        using namespace libbytes;
        // The header takes 8 bytes, so the data lies at bytes 8 to 13 and the count at byte 14,
        // the offset given to Header. Offset 8 with size 3 is then "abc" for "one", and offset 11
        // with size 3 is "def" for "two".
        return Write(Header(14) + "abcdef" + Int32(2) + Entry("one", "txt", 8, 3) +
                         Entry("two", "txt", 11, 3),
                     name);
    }
};

TEST_F(CollectionState, ANewCollectionIsClosedAndEmpty) {
    const int owner = 0;
    // The owner is compared by address alone, so the address of a plain local is enough.
    TzrResourceCollection lib(&owner);
    EXPECT_EQ(lib.Owner(), &owner);
    EXPECT_FALSE(lib.IsOpen());
    EXPECT_EQ(lib.LibraryStream(), nullptr);
    EXPECT_EQ(lib.Count(), 0);
    EXPECT_EQ(lib.FileName(), "");
    EXPECT_FALSE(lib.ReadOnly());
    EXPECT_FALSE(lib.Modified());
    EXPECT_EQ(lib.DirOffset(), -1);
    // There are no items to free here, and it is the item destructor that marks a collection
    // modified, so the flag must stay false.
    lib.Close();
    EXPECT_FALSE(lib.Modified());
}

TEST_F(CollectionState, OpenTakesTheNameAsGivenAndTheFlag) {
    const std::string path = TwoEntries();
    for (const bool readOnly : {true, false}) {
        // A collection for each pass: its destruction releases the file, without which the second
        // open of the same path would be refused.
        TzrResourceCollection lib;
        lib.Open(path, readOnly);
        EXPECT_TRUE(lib.IsOpen());
        EXPECT_EQ(lib.FileName(), path);
        EXPECT_EQ(lib.ReadOnly(), readOnly);
        EXPECT_EQ(lib.Count(), 2);
        EXPECT_FALSE(lib.Modified());
    }
}

TEST_F(CollectionState, ASecondOpenFailsWithBangAndTheFirstLibraryStaysUsable) {
    const std::string first = TwoEntries("first.zrl");
    const std::string other = TwoEntries("other.zrl");
    TzrResourceCollection lib;
    lib.Open(first, true);
    // The open file itself, another good library, a missing file and a folder must all give the
    // same error, so being open has to be checked before the name is looked at.
    for (const std::string& name : {first, other, Path("missing.zrl"), dir_.string()}) {
        for (const bool readOnly : {true, false}) {
            try {
                lib.Open(name, readOnly);
                ADD_FAILURE() << name << " opened twice";
            } catch (const EzrResLib& e) {
                // The handler takes the base class and would accept any error derived from it;
                // typeid pins the exact one.
                EXPECT_EQ(typeid(e), typeid(EzrResStreamDefined));
                EXPECT_EQ(e.Message(), "!");
            }
        }
    }
    EXPECT_EQ(lib.FileName(), first);
    EXPECT_TRUE(lib.ReadOnly());
    ASSERT_EQ(lib.Count(), 2);
    // Reading the data, and not just the count, shows that the refused opens left the first stream
    // attached and readable.
    const auto bytes = lib.FindResource("two", "txt")->CreateResStream();
    EXPECT_EQ(std::string(bytes->Bytes().begin(), bytes->Bytes().end()), "def");
}

TEST_F(CollectionState, AMissingFileOrAFolderIsNotFoundAndTheCollectionStaysClosed) {
    // The link itself exists but its target does not, so a test for the directory entry alone
    // would wrongly let it through.
    fs::create_symlink(Path("nowhere.zrl"), Path("dangling.zrl"));
    ASSERT_FALSE(fs::exists("x.zrl")) << "the test needs x.zrl missing in the working folder";
    const std::string names[] = {"x.zrl", Path("x.zrl"), dir_.string(), Path("dangling.zrl"), ""};
    for (const std::string& name : names) {
        TzrResourceCollection lib;
        try {
            lib.Open(name, true);
            ADD_FAILURE() << name << " opened";
        } catch (const EzrResLib& e) {
            // Here the exact type is the base class itself, which tells a missing file from the
            // derived errors for a second open or a non-library.
            EXPECT_EQ(typeid(e), typeid(EzrResLib)) << name;
            EXPECT_EQ(e.Message(), "Can't find resource file " + name);
        }
        EXPECT_FALSE(lib.IsOpen());
        EXPECT_EQ(lib.FileName(), "");
        EXPECT_FALSE(lib.ReadOnly()) << "the flag is set only once the file is known to exist";
        lib.Open(TwoEntries(), true);  // nothing stuck
    }
}

TEST_F(CollectionState, ANonLibraryStaysAttachedAndBlocksOpenUntilClose) {
    const std::string junk = Write("this is not a library", "junk.zrl");
    const std::string good = TwoEntries();
    TzrResourceCollection lib;
    // The stream is attached before the contents are judged, while the name is taken only after
    // that. This is why the collection counts as open below and still has an empty file name.
    EXPECT_THROW(lib.Open(junk, false), EzrNoResStream);
    EXPECT_TRUE(lib.IsOpen());
    EXPECT_EQ(lib.FileName(), "");
    EXPECT_FALSE(lib.ReadOnly());

    TzrResourceCollection other;
    EXPECT_THROW(other.Open(junk, true), EFOpenError) << "the failed open still holds the file";
    EXPECT_THROW(lib.Open(good, true), EzrResStreamDefined);

    lib.Close();
    EXPECT_FALSE(lib.IsOpen());
    // The junk was opened writable, the mode in which closing can write a directory back, so its
    // bytes are compared after Close.
    EXPECT_EQ(Slurp(junk), "this is not a library") << "nothing written into a non-library";
    lib.Open(good, true);
    EXPECT_EQ(lib.Count(), 2);
}

TEST_F(CollectionState, AFileHeldByAnotherCollectionIsRefusedAlsoForReading) {
    const std::string path = TwoEntries();
    for (const bool firstReadOnly : {true, false}) {
        for (const bool secondReadOnly : {true, false}) {
            // Both collections live for one combination of flags only, so the next one starts with
            // the file free.
            TzrResourceCollection first;
            first.Open(path, firstReadOnly);
            TzrResourceCollection second;
            try {
                second.Open(path, secondReadOnly);
                ADD_FAILURE() << "opened a held file";
            } catch (const EFOpenError& e) {
                EXPECT_EQ(e.Message(), "Cannot open file " + path);
            }
            EXPECT_FALSE(second.IsOpen());
            EXPECT_EQ(second.FileName(), "");
            EXPECT_EQ(second.Count(), 0);
            EXPECT_EQ(second.ReadOnly(), secondReadOnly) << "set before the file was opened";
            // The refused open must not disturb the holder: its stream still delivers data.
            EXPECT_NE(first.FindResource("one", "txt")->CreateResStream(), nullptr);

            first.Close();
            // The same collection that was refused is used again, which works only if the refusal
            // left no stream attached to it.
            second.Open(path, secondReadOnly);
            EXPECT_EQ(second.Count(), 2);
        }
    }
}

TEST_F(CollectionState, AFifoIsRefusedAtOnce) {
    const std::string path = Path("pipe.zrl");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so an open that
    // waits would hang the test. Mode 0600 lets the owner read and write, which keeps permissions
    // from being the reason for the refusal.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    for (const bool readOnly : {true, false}) {
        TzrResourceCollection lib;
        EXPECT_THROW(lib.Open(path, readOnly), EFOpenError);
        EXPECT_FALSE(lib.IsOpen());
    }
}

TEST_F(CollectionState, CloseFreesTheItemsAndForgetsTheNameAndASecondCloseDoesNothing) {
    const std::string path = TwoEntries();
    TzrResourceCollection lib;
    lib.Open(path, true);
    lib.Close();
    EXPECT_FALSE(lib.IsOpen());
    EXPECT_EQ(lib.Count(), 0);
    EXPECT_EQ(lib.FileName(), "");
    EXPECT_TRUE(lib.ReadOnly()) << "the flag of the last open stays";
    // The directory offset also outlives Close; it does not go back to the -1 of a new collection.
    EXPECT_EQ(lib.DirOffset(), 14);
    EXPECT_TRUE(lib.Modified());
    EXPECT_NO_THROW(lib.Close());
    EXPECT_EQ(lib.FileName(), "");
    // The first collection is still alive at this point, so it must be Close, not destruction,
    // that let go of the file.
    TzrResourceCollection other;
    other.Open(path, false);  // released
}

TEST_F(CollectionState, ModifiedIsSetOnlyByFreeingItemsAndClearedOnlyByHand) {
    const std::string path = TwoEntries();
    const std::string empty = Write(libbytes::Header(8) + libbytes::Int32(0), "empty.zrl");
    TzrResourceCollection lib;

    lib.Open(path, true);
    // The setters store the text and drop the lookup index; neither touches the modified flag.
    lib.Item(0).SetResName("renamed");
    lib.Item(1).SetResType("bin");
    EXPECT_FALSE(lib.Modified()) << "a rename is no change";
    lib.Delete(1);
    EXPECT_TRUE(lib.Modified());
    // Cleared by hand so that the next true can come only from the one item Close still has to
    // free.
    lib.SetModified(false);
    lib.Close();
    EXPECT_TRUE(lib.Modified()) << "the items Close frees count as well";

    lib.SetModified(false);
    lib.Open(empty, true);
    lib.Close();
    EXPECT_FALSE(lib.Modified()) << "closing a library without entries frees nothing";

    lib.SetModified(true);
    lib.Open(empty, true);
    EXPECT_TRUE(lib.Modified()) << "Open leaves the flag alone";
}

TEST_F(CollectionState, ItemsAddedByHandComeBeforeTheDirectoryAndGoAtClose) {
    TzrResourceCollection lib;
    // Items can be added while no library is open. Offset and size start at -1, so such an item
    // has no data.
    TzrResourceItem& item = lib.Add();
    EXPECT_EQ(item.ResName(), "");
    EXPECT_EQ(item.ResType(), "");
    EXPECT_EQ(item.ResOffset(), -1);
    EXPECT_EQ(item.ResSize(), -1);
    EXPECT_EQ(item.KeptObject(), nullptr);
    EXPECT_EQ(&item.Collection(), &lib);
    item.SetResName("by hand");

    lib.Open(TwoEntries(), true);
    // Open appends to the items already there: one by hand and two from the directory make 3.
    ASSERT_EQ(lib.Count(), 3);
    EXPECT_EQ(lib.Item(0).ResName(), "by hand");
    EXPECT_EQ(lib.Item(1).ResName(), "one");
    lib.Close();
    EXPECT_EQ(lib.Count(), 0);
}

TEST_F(CollectionState, AnIndexOutsideTheItemsIsAListError) {
    TzrResourceCollection lib;
    lib.Open(TwoEntries(), true);
    // With two items the valid indexes are 0 and 1, so -1 and 2 are the nearest wrong ones on
    // either side.
    ExpectListIndexErrors({-1, 2, 1000}, [&](int index) { lib.Item(index); });
    for (const int index : {-1, 2, 1000}) {
        EXPECT_THROW(lib.Delete(index), EListError);
    }
    EXPECT_EQ(lib.Count(), 2);
    // A refused Delete frees no item, and so leaves the flag alone too.
    EXPECT_FALSE(lib.Modified());
}

TEST_F(CollectionState, DestructionClosesAndReleasesTheFile) {
    const std::string path = TwoEntries();
    {
        // The inner scope ends this collection before the file is opened again; the shorter
        // directory is written on that way out, with no call to Close.
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Delete(0);
    }
    TzrResourceCollection lib;
    lib.Open(path, true);
    ASSERT_EQ(lib.Count(), 1) << "destruction wrote the shorter directory back";
    EXPECT_EQ(lib.Item(0).ResName(), "two");
}
