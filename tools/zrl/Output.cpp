/*
 * Chooses between standard output and a file, and hands the caller a stream it owns, so that
 * commands write the same way to both.
 */
#include "tools/zrl/Output.h"

#include <unistd.h>

#include "platform/core/FileStream.h"
#include "tools/cli/FdStream.h"

namespace zrl {

std::unique_ptr<TStream> OpenOutput(const std::string& target) {
    // Only the exact word "-" means standard output; a file of that name can be given as "./-".
    if (target == "-") {
        return std::make_unique<cli::FdStream>(STDOUT_FILENO);
    }
    // Opening already empties an existing file, so callers should have their result ready before
    // they call.
    return std::make_unique<TFileStream>(target, TFileMode::Create);
}

}  // namespace zrl
