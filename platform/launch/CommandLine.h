#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a command line the way console programs of the old desktop platform read theirs,
// so that a command line written for it reaches a child here as the same arguments.
//
// Blanks (space, tab) separate arguments; leading blanks are skipped. The first token
// names the program: quotes group blanks into it and are dropped, backslashes are plain
// characters. In the arguments that follow, quotes group blanks as well and are dropped,
// and backslashes matter only before a quote: 2n backslashes and a quote give n
// backslashes and a grouping quote, 2n+1 backslashes and a quote give n backslashes and a
// literal quote. Inside a group, two quotes in a row give one literal quote. The result is
// empty when the line holds only blanks.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
