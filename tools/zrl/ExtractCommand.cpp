#include <memory>

#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/Output.h"
#include "tools/zrl/ResourceLookup.h"

namespace zrl {

namespace {

int RunExtract(const cli::ParsedArguments& arguments) {
    const std::vector<std::string> words = ExpectPositionals(arguments, 3);
    const std::string target = arguments.Value("output").value_or("-");
    TzrResourceCollection collection;
    collection.Open(words[0], true);
    TzrResourceItem& item = FindOrFail(collection, words[1], words[2]);
    // The bytes are read whole before the output is touched, so a resource that cannot be
    // read leaves no half-written file behind.
    const std::unique_ptr<TMemoryStream> bytes = item.CreateResStream();
    const std::unique_ptr<TStream> output = OpenOutput(target);
    output->WriteBuffer(bytes->Memory(), bytes->Bytes().size());
    return cli::kExitSuccess;
}

}  // namespace

cli::Subcommand ExtractCommand() {
    return {
        "extract",
        "LIB NAME TYPE",
        "Write the bytes of resource NAME of type TYPE to FILE or to standard output.",
        "The resource is the first entry whose name and type equal NAME and TYPE, letter\n"
        "case aside. Without -o, or with -o -, the bytes go to standard output.\n",
        {{"output", 'o', true, "FILE", "write to FILE (created, or emptied if it exists)"}},
        RunExtract,
    };
}

}  // namespace zrl
