#pragma once

#include <string>
#include <vector>

#include "tools/cli/Arguments.h"

namespace cli {

// What a command says about itself: the one source of its usage line and --help, and of the
// manual page and shell completion of the program it belongs to. Texts are plain: lines of
// at most 80 columns, paragraphs separated by an empty line.
struct CommandDoc {
    std::string name;      // as typed: "decorrender", "zrl decode"
    std::string operands;  // what stands beside the options: "LIB NAME TYPE"
    std::string summary;   // one sentence
    std::string details;   // what --help says after the summary, before the options
    std::vector<OptionSpec> options;
};

// A program users run: the source of its manual page in section 1 and of its bash completion.
struct ProgramDoc {
    CommandDoc program;
    std::string purpose;               // the manual's NAME line: "build and inspect ..."
    std::vector<CommandDoc> commands;  // its subcommands, as zrl has them
    // The options of a program of subcommands whose command lines without a command stand
    // for one of them (decorrender LIB ...: render); empty when it has no such form.
    std::vector<OptionSpec> aliasOptions;
    std::string exitStatus;
    bool completion = false;  // whether a bash completion is installed for it
};

}  // namespace cli
