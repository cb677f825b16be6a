#include <memory>

#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/Output.h"
#include "tools/zrl/ResourceLookup.h"

namespace zrl {

int RunExtract(const cli::ParsedArguments& arguments) {
    const NamedResource resource(arguments);
    // The bytes are read whole before the output is touched, so a resource that cannot be
    // read leaves no half-written file behind.
    const std::unique_ptr<TMemoryStream> bytes = resource.Item().CreateResStream();
    const std::unique_ptr<TStream> output = OpenOutput(resource.Target());
    output->WriteBuffer(bytes->Memory(), bytes->Bytes().size());
    return cli::kExitSuccess;
}

}  // namespace zrl
