#include <memory>
#include <string>

#include "platform/core/Exception.h"
#include "reslib/ResourceCollection.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/FdStream.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/DamagedLibrary.h"
#include "tools/zrl/Escape.h"
#include "tools/zrl/LibrarySpace.h"

namespace zrl {

namespace {

// What is wrong with one entry, or an empty text when nothing is.
std::string ProblemOf(TzrResourceItem& item, std::int64_t fileSize, bool decode) {
    if (!item.IsDefined()) {
        return "no data";
    }
    // The offset is widened first, so the sum is made in 64 bits and two large values cannot wrap
    // round to a small one. An entry ending exactly at the file's end is fine.
    if (std::int64_t{item.ResOffset()} + item.ResSize() > fileSize) {
        return "runs past the end of the file";
    }
    try {
        if (decode) {
            item.ResObject();
            // Decoded pictures are not needed any more: free each before the next.
            item.SetResObject(nullptr);
        } else {
            // The stream itself is not wanted, only the exception when it cannot be made.
            item.CreateResStream();
        }
    } catch (const Exception& e) {
        // The error becomes the text of this one entry, so a damaged resource does not keep the
        // ones after it from being checked.
        return (decode ? "cannot decode: " : "cannot read: ") + e.Message();
    }
    return {};
}

}  // namespace

int RunCheck(const cli::ParsedArguments& arguments) {
    const std::string lib = ExpectPositionals(arguments, 1)[0];
    const bool decode = arguments.Has("decode");
    TzrResourceCollection collection;
    const OpenedLibrary opened = OpenAsFarAsPossible(collection, lib, true);
    const std::int64_t fileSize = collection.LibraryStream()->Size();
    std::string report;
    for (int i = 0; i < collection.Count(); ++i) {
        TzrResourceItem& item = collection.Item(i);
        const std::string problem = ProblemOf(item, fileSize, decode);
        if (!problem.empty()) {
            report += std::to_string(i) + '\t' + EscapeControlBytes(item.ResName()) + '\t' +
                      EscapeControlBytes(item.ResType()) + '\t' + problem + '\n';
        }
    }
    const bool problems = !report.empty() || opened.damage;
    if (opened.damage) {
        // What a damaged directory leaves unread is not unused: it is what salvage looks at.
        report += DamageLine(*opened.damage) + '\n';
    } else if (const std::int64_t unused = UnusedBytes(collection); unused > 0) {
        // Unused space is no problem, only room a compact would free.
        report += "unused\t" + std::to_string(unused) + " bytes\n";
    }
    cli::FdStream(1).WriteBuffer(report.data(), report.size());
    return problems ? cli::kExitProblems : cli::kExitSuccess;
}

}  // namespace zrl
