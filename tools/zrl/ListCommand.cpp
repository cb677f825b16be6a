#include <string>

#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/FdStream.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/DamagedLibrary.h"
#include "tools/zrl/Escape.h"

namespace zrl {

namespace {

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

}  // namespace

cli::Subcommand ListCommand() {
    return {
        "list",
        "LIB",
        "List the entries of LIB in directory order.",
        "One line per entry: index, name, type, offset and size, separated by one tab.\n"
        "Bytes below 0x20 and the byte 0x7F in names and types are shown as \\xHH.\n"
        "A damaged library (see 'zrl check') lists the entries that can be read, prints\n"
        "check's \"damaged\" line on standard error and exits with status 1.\n",
        {},
        RunList,
    };
}

}  // namespace zrl
