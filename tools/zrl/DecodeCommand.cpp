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

namespace {

int RunDecode(const cli::ParsedArguments& arguments) {
    const std::vector<std::string> words = ExpectPositionals(arguments, 3);
    const std::string target = arguments.Value("output").value_or("-");
    TzrResourceCollection collection;
    collection.Open(words[0], true);
    TzrResourceItem& item = FindOrFail(collection, words[1], words[2]);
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

}  // namespace

cli::Subcommand DecodeCommand() {
    return {
        "decode",
        "LIB NAME TYPE",
        "Decode resource NAME of type TYPE and write the result to FILE or standard output.",
        "The type decides the decoding, letter case aside: BMP (a Windows bitmap file) and\n"
        "JPG or JPEG give a picture, written as binary PPM (P6, 8 bits per channel); TXT\n"
        "and PAS give text lines, written each followed by LF. Other types have no\n"
        "decoding: exit status 1. Without -o, or with -o -, the result goes to standard\n"
        "output.\n",
        {{"output", 'o', true, "FILE", "write to FILE (created, or emptied if it exists)"}},
        RunDecode,
    };
}

}  // namespace zrl
