#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/zrl/Command.h"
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
    // Freeing the item marked the library changed: Close writes the shorter directory back.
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
        "the directory, which is written back in place, one entry shorter. The file keeps\n"
        "its length and the resource's bytes stay where they are.\n",
        {},
        RunRemove,
    };
}
