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
    if (std::int64_t{item.ResOffset()} + item.ResSize() > fileSize) {
        return "runs past the end of the file";
    }
    try {
        if (decode) {
            item.ResObject();
            // Decoded pictures are not needed any more: free each before the next.
            item.SetResObject(nullptr);
        } else {
            item.CreateResStream();
        }
    } catch (const Exception& e) {
        return (decode ? "cannot decode: " : "cannot read: ") + e.Message();
    }
    return {};
}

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

}  // namespace

cli::Subcommand CheckCommand() {
    return {
        "check",
        "LIB",
        "Read the directory and every resource of LIB and list the entries with problems.",
        "One line per entry with a problem: index, name, type and the problem, separated by\n"
        "one tab. Problems: \"no data\" (offset or size 0 or below), \"runs past the end of\n"
        "the file\", and with --decode \"cannot decode: \" and the decoder's error. Then,\n"
        "when the file holds bytes that neither the header, the directory nor an entry\n"
        "uses (old directories left by remove), the line \"unused\", a tab and their count\n"
        "with \" bytes\"; 'zrl compact' removes them. A damaged library (its header points\n"
        "at or past the end of the file, or the file ends inside its directory) gets,\n"
        "after the entries that could be read, the line \"damaged\", a tab and what is cut\n"
        "short, in place of the unused line; 'zrl salvage' recovers what it can. Exit\n"
        "status 1 when the library is damaged or any entry has a problem (unused bytes are\n"
        "none), 2 when the file is no library. With --decode every resource is also\n"
        "decoded as bitmap, JPEG and text resources are; other types have no decoding and\n"
        "are no problem.\n",
        {{"decode", 0, false, "", "also decode every resource"}},
        RunCheck,
    };
}

}  // namespace zrl
