#include <memory>

#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/Output.h"
#include "tools/zrl/ResourceLookup.h"

namespace zrl {

int RunExtract(const cli::ParsedArguments& arguments) {
    const std::vector<std::string> words = ExpectPositionals(arguments, 3);
    const std::string target = arguments.Value("output").value_or("-");
    TzrResourceCollection collection;
    TzrResourceItem& item = OpenNamedResource(collection, words);
    // The bytes are read whole before the output is touched, so a resource that cannot be
    // read leaves no half-written file behind.
    const std::unique_ptr<TMemoryStream> bytes = item.CreateResStream();
    const std::unique_ptr<TStream> output = OpenOutput(target);
    output->WriteBuffer(bytes->Memory(), bytes->Bytes().size());
    return cli::kExitSuccess;
}

}  // namespace zrl
