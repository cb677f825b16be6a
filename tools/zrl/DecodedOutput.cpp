/*
 * Joins the lines of a string list into one buffer and writes it in a single call.
 */
#include "tools/zrl/DecodedOutput.h"

#include <string>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/core/StringList.h"
namespace zrl {

void WriteLines(const TStringList& lines, TStream& out) {
    std::string text;
    // The lines "a" and "" become "a", LF, LF: three bytes, with the last line ended too.
    for (const std::string& line : lines.Lines()) {
        text += line;
        text += '\n';
    }
    out.WriteBuffer(text.data(), text.size());
}

}  // namespace zrl
