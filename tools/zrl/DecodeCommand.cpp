/*
 * Looks up one resource, decodes it, and writes the result in the form that suits the decoded
 * object: PPM for a bitmap, lines of text for a string list. The order is the point: lookup and
 * decoding come first, and the output is opened only when there is something to write.
 */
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
    const NamedResource resource(arguments);
    // Decoded before the output is touched: a broken picture leaves no file behind.
    TObject* object = resource.Item().ResObject();
    // Null means that the type has no decoding. Throwing here, before OpenOutput, keeps an
    // existing target file from being emptied.
    if (object == nullptr) {
        throw ENothingFound("resource " + DescribeResource(resource.Name(), resource.Type()) +
                            " has no decoding");
    }
    const std::unique_ptr<TStream> output = OpenOutput(resource.Target());
    // The class of the decoded object picks the writer, not the type's name, so a new kind of
    // decoded object needs a branch of its own here.
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(object)) {
        codec::WritePpm(*bitmap, *output);
    } else if (const auto* lines = dynamic_cast<const TStringList*>(object)) {
        WriteLines(*lines, *output);
    }
    return cli::kExitSuccess;
}

}  // namespace zrl
