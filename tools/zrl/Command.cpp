/*
 * Guards a command's operand count, throwing a usage error for too few or too many.
 */
#include "tools/zrl/Command.h"

#include "tools/zrl/ZrlErrors.h"

namespace zrl {

std::vector<std::string> ExpectPositionals(const cli::ParsedArguments& arguments,
                                           std::size_t count) {
    std::vector<std::string> positionals = arguments.Positionals();
    if (positionals.size() < count) {
        throw cli::EUsageError("too few arguments");
    }
    if (positionals.size() > count) {
        throw cli::EUsageError("too many arguments");
    }
    // The size equals count here, so RunCheck, passing 1, can take element 0 without a bounds
    // check.
    return positionals;
}

}  // namespace zrl
