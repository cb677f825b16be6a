#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/LibrarySpace.h"
#include "tools/zrl/ResourceLookup.h"

namespace {

int RunRemove(const ParsedArguments& arguments) {
    const std::vector<std::string> words = ExpectPositionals(arguments, 3);
    TzrResourceCollection collection;
    collection.Open(words[0], false);
    const TzrResourceItem& item = FindOrFail(collection, words[1], words[2]);
    for (int i = 0; i < collection.Count(); ++i) {
        if (&collection.Item(i) == &item) {
            collection.Delete(i);
            break;
        }
    }
    // Removing the entry that runs past the end mends the library; any other such entry
    // would take the new directory's bytes for its own. Refused, the library is not written.
    try {
        RefuseEntriesPastTheEnd(collection);
    } catch (...) {
        collection.SetModified(false);
        throw;
    }
    // Freeing the item marked the library changed: Close writes the shorter directory back,
    // behind everything in the file, and points the header at it only once it is on the
    // disk. A stop at any moment leaves the old directory or the new one in charge.
    collection.MoveDirectoryToEnd();
    collection.Close();
    return kExitSuccess;
}

}  // namespace

ZrlCommand RemoveCommand() {
    return {
        "remove",
        "LIB NAME TYPE",
        "Remove the entry NAME of type TYPE from the directory of LIB.",
        "The first entry whose name and type equal NAME and TYPE, letter case aside, leaves\n"
        "the directory. The shorter directory is written after the end of the file and\n"
        "pushed to the disk; only then does the header switch to it, so a stop at any\n"
        "moment leaves either the old library or the new one. The resource's bytes and the\n"
        "old directory stay in the file as unused space: 'zrl check' counts it and\n"
        "'zrl compact' removes it. A library left with an entry that runs past the end of\n"
        "the file is left as it is.\n",
        {},
        RunRemove,
    };
}
