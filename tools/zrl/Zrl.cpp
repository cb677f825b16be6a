/*
 * Ties the zrl commands together for running and for documentation. Commands wraps each entry of
 * the command table once, so that finding nothing becomes an exit status instead of an exception;
 * ZrlDoc describes that same list and RunZrl dispatches on it, which keeps help and behaviour in
 * step.
 */
#include "tools/zrl/Zrl.h"

#include <vector>

#include "tools/cli/ExitStatus.h"
#include "tools/cli/ReportErrors.h"
#include "tools/cli/Subcommand.h"
#include "tools/zrl/CommandTable.h"
#include "tools/zrl/ZrlErrors.h"

namespace zrl {

namespace {

// A command that finds nothing (ENothingFound) reports it and ends with kExitProblems.
cli::Subcommand ReportingNothingFound(cli::Subcommand command) {
    // The old run is copied into the lambda before the assignment replaces it; reaching it through
    // command instead would make the wrapper call itself. Other exceptions pass through to the
    // caller.
    command.run = [run = command.run](const cli::ParsedArguments& arguments) -> int {
        try {
            return run(arguments);
        } catch (const ENothingFound& e) {
            cli::ReportFailure("zrl", e.Message());
            return cli::kExitProblems;
        }
    };
    return command;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<cli::Subcommand>& Commands() {
    static const std::vector<cli::Subcommand> commands = [] {
        std::vector<cli::Subcommand> all = CommandTable();
        for (cli::Subcommand& c : all) {
            c = ReportingNothingFound(std::move(c));
        }
        return all;
    }();
    return commands;
}

// Kept by hand: a command that gains or loses an ENothingFound outcome needs its name changed here
// too.
constexpr const char* kExitStatus =
    "0 success; 1 check found problems, list found a damaged library,\n"
    "or extract, remove, decode or salvage found nothing; 2 usage errors and\n"
    "failures (compact and remove refusing a damaged library among them).\n";

}  // namespace

cli::ProgramDoc ZrlDoc() {
    cli::ProgramDoc doc;
    doc.program = {
        "zrl",
        "COMMAND [ARGUMENTS]...",
        "Builds and inspects resource libraries: files of named, typed resources with a\n"
        "directory.",
        "Run 'zrl COMMAND --help' for the details of one command.\n",
        {cli::kVersionOption},
    };
    doc.purpose = "build and inspect resource libraries";
    for (const cli::Subcommand& c : Commands()) {
        doc.commands.push_back(cli::DocOf("zrl", c));
    }
    doc.exitStatus = kExitStatus;
    doc.completion = true;
    return doc;
}

int RunZrl(std::span<const std::string> arguments) {
    return cli::RunSubcommands(ZrlDoc(), Commands(), arguments);
}

}  // namespace zrl
