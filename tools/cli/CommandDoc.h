#pragma once

#include <string>
#include <vector>

#include "tools/cli/Arguments.h"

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
    std::string exitStatus;
    bool completion = false;  // whether a bash completion is installed for it
    // Whether it also runs without a command, with its own operands and options
    // ("decorrender LIB -o FILE" beside "decorrender quote LIB"): its own synopsis is then
    // shown too, and a first word that names no command is one of its operands.
    bool runsWithoutCommand = false;
};
