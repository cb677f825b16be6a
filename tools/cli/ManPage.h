#pragma once

#include <string>
#include <vector>

#include "tools/cli/CommandDoc.h"

namespace cli {

// The manual page in section 1 of a program, as roff with the man macros: NAME (its
// purpose), SYNOPSIS (its usage line, or one line per command), DESCRIPTION (summary and
// details), OPTIONS (from its table, with --help), COMMANDS (each command's usage, texts and
// options), EXIT STATUS and SEE ALSO (the other programs named in seeAlso). Texts are
// escaped, so a backslash, a dash or a line starting with a dot print as written.
std::string ManPage(const ProgramDoc& program, const std::string& version,
                    const std::vector<std::string>& seeAlso);

// Plain text as roff input: backslashes as \e, dashes as \-, and a line that starts with a
// dot or an apostrophe behind \&. Empty lines become paragraph breaks.
std::string RoffText(const std::string& text);

}  // namespace cli
