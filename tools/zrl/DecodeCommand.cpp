#include <memory>

#include "codec/PpmWriter.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/DecodedOutput.h"
#include "tools/zrl/Output.h"
#include "tools/zrl/ResourceLookup.h"
#include "tools/zrl/ZrlErrors.h"

namespace zrl {

int RunDecode(const cli::ParsedArguments& arguments) {
    const std::vector<std::string> words = ExpectPositionals(arguments, 3);
    const std::string target = arguments.Value("output").value_or("-");
    TzrResourceCollection collection;
    TzrResourceItem& item = OpenNamedResource(collection, words);
    // Decoded before the output is touched: a broken picture leaves no file behind.
    TObject* object = item.ResObject();
    if (object == nullptr) {
        throw ENothingFound("resource " + DescribeResource(words[1], words[2]) +
                            " has no decoding");
    }
    const std::unique_ptr<TStream> output = OpenOutput(target);
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(object)) {
        codec::WritePpm(*bitmap, *output);
    } else if (const auto* lines = dynamic_cast<const TStringList*>(object)) {
        WriteLines(*lines, *output);
    }
    return cli::kExitSuccess;
}

}  // namespace zrl
