/*
 * Builds the texts that window programs share and answers their help and version requests. It adds
 * the window programs' common parts to a CommandDoc and leaves the answering to
 * AnswerHelpOrVersion.
 */
#include "tools/cli/WindowProgram.h"

#include <ostream>
#include <utility>

#include "tools/cli/Help.h"

namespace cli {

ProgramDoc WindowProgramDoc(CommandDoc program, std::string purpose) {
    // program is a copy, so the caller's doc keeps its details; the paragraph must be added before
    // the move below.
    program.details +=
        "\nOther arguments are the Qt toolkit's own (-platform, -style and the like).\n";
    ProgramDoc doc;
    doc.program = std::move(program);
    doc.purpose = std::move(purpose);
    doc.exitStatus = "0 when the window is closed, 2 for a usage error.\n";
    return doc;
}

std::optional<int> AnswerWindowHelpOrVersion(const CommandDoc& program, int argc, char** argv,
                                             std::ostream& out) {
    // With argc 0 the range starts at argv itself and is empty; argv + 1 would lie beyond its end.
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return AnswerHelpOrVersion(program, words, out);
}

void ReportWindowUsageError(const CommandDoc& program, const std::string& message,
                            std::ostream& err) {
    err << program.name << ": " << message << "\n"
        << "usage: " << UsageLine(program) << "\n";
}

}  // namespace cli
