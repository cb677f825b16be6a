#include "platform/core/Errors.h"
#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/DamagedLibrary.h"
#include "tools/zrl/LibrarySpace.h"
#include "tools/zrl/ResourceLookup.h"
#include "tools/zrl/ZrlErrors.h"

namespace zrl {

namespace {

// Clears the change unless the edit went through: the collection's destructor then writes
// nothing back, neither after a refusal nor after a write-back that failed, which in place
// could tear a directory a stop leaves half written.
class EditGuard {
  public:
    explicit EditGuard(TzrResourceCollection& collection) : collection_(collection) {}
    ~EditGuard() {
        if (!done_) {
            collection_.SetModified(false);
        }
    }
    EditGuard(const EditGuard&) = delete;
    EditGuard& operator=(const EditGuard&) = delete;
    void Done() { done_ = true; }

  private:
    TzrResourceCollection& collection_;
    bool done_ = false;
};

}  // namespace

int RunRemove(const cli::ParsedArguments& arguments) {
    const std::vector<std::string> words = ExpectPositionals(arguments, 3);
    TzrResourceCollection collection;
    EditGuard edit(collection);
    const OpenedLibrary opened = OpenAsFarAsPossible(collection, words[0], false);
    RefuseDamage(opened, arguments.Has("force"));
    if (!opened.readWhole) {
        // The collection never writes back a directory it could not read whole.
        throw EZrlError("damaged library: " + opened.damage->description +
                        "; even with --force, a directory cut inside an entry's name or type "
                        "is not edited (the library is left as it is; 'zrl salvage' "
                        "recovers its entries into a new library)");
    }
    const TzrResourceItem& item = FindOrFail(collection, words[1], words[2]);
    for (int i = 0; i < collection.Count(); ++i) {
        if (&collection.Item(i) == &item) {
            collection.Delete(i);
            break;
        }
    }
    // Removing the entry that runs past the end mends the library; any other such entry
    // would take the new directory's bytes for its own. Refused, the library is not written.
    RefuseEntriesPastTheEnd(collection);
    // Freeing the item marked the library changed: Close writes the shorter directory back,
    // behind everything in the file, and points the header at it only once it is on the
    // disk. A stop at any moment leaves the old directory or the new one in charge.
    try {
        collection.MoveDirectoryToEnd();
    } catch (const EWriteError&) {
        throw EZrlError("the end of " + words[0] +
                        " lies beyond what its header can point at (2 GiB), so the shorter "
                        "directory cannot go there; the library is left as it is");
    }
    collection.Close();
    edit.Done();
    return cli::kExitSuccess;
}

}  // namespace zrl
