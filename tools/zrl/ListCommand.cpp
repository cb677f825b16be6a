#include <string>

#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/FdStream.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/DamagedLibrary.h"
#include "tools/zrl/Escape.h"

namespace zrl {

int RunList(const cli::ParsedArguments& arguments) {
    const std::string lib = ExpectPositionals(arguments, 1)[0];
    TzrResourceCollection collection;
    const OpenedLibrary opened = OpenAsFarAsPossible(collection, lib, true);
    // The whole listing is made before any of it is printed: a file that is no library
    // prints nothing but the error.
    std::string listing;
    for (int i = 0; i < collection.Count(); ++i) {
        const TzrResourceItem& item = collection.Item(i);
        listing += std::to_string(i) + '\t' + EscapeControlBytes(item.ResName()) + '\t' +
                   EscapeControlBytes(item.ResType()) + '\t' + std::to_string(item.ResOffset()) +
                   '\t' + std::to_string(item.ResSize()) + '\n';
    }
    cli::FdStream(1).WriteBuffer(listing.data(), listing.size());
    if (opened.damage) {
        const std::string line = DamageLine(*opened.damage) + '\n';
        cli::FdStream(2).WriteBuffer(line.data(), line.size());
        return cli::kExitProblems;
    }
    return cli::kExitSuccess;
}

}  // namespace zrl
