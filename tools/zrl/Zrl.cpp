#include "tools/zrl/Zrl.h"

#include <iostream>
#include <new>
#include <vector>

#include "platform/core/Exception.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/Help.h"
#include "tools/cli/ReportErrors.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/ZrlErrors.h"

namespace zrl {

namespace {

const std::vector<ZrlCommand>& Commands() {
    static const std::vector<ZrlCommand> commands = {
        ListCommand(),  ExtractCommand(), CreateCommand(), RemoveCommand(),
        CheckCommand(), CompactCommand(), DecodeCommand(), SalvageCommand(),
    };
    return commands;
}

constexpr const char* kExitStatus =
    "0 success; 1 check found problems, list found a damaged library,\n"
    "or extract, remove, decode or salvage found nothing; 2 usage errors and\n"
    "failures (compact and remove refusing a damaged library among them).\n";

void PrintOverview(std::ostream& out) {
    const CommandDoc program = ZrlDoc().program;
    out << "Usage: " << UsageLine(program) << "\n" << program.summary << "\n\nCommands:\n";
    for (const ZrlCommand& c : Commands()) {
        // The command's usage line without "zrl ".
        out << "  " << UsageLine(DocOf(c)).substr(4) << "\n      " << c.summary << "\n";
    }
    out << "\n" << program.details << "Exit status: " << kExitStatus;
}

void PrintCommandHelp(const ZrlCommand& c) {
    std::cout << HelpText(DocOf(c));
}

const ZrlCommand* FindCommand(const std::string& name) {
    for (const ZrlCommand& c : Commands()) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

int Fail(const std::string& message) {
    return ReportFailure("zrl", message);
}

int RunCommand(const ZrlCommand& command, std::span<const std::string> words) {
    const std::string hint = "Usage: " + UsageLine(DocOf(command)) + "\nRun 'zrl " + command.name +
                             " --help' for more.\n";
    return RunReportingErrors("zrl", hint, [&]() -> int {
        const ParsedArguments arguments = ParseArguments(words, command.options);
        if (arguments.Has("help")) {
            PrintCommandHelp(command);
            return kExitSuccess;
        }
        try {
            return command.run(arguments);
        } catch (const ENothingFound& e) {
            Fail(e.Message());
            return kExitProblems;
        }
    });
}

}  // namespace

ProgramDoc ZrlDoc() {
    ProgramDoc doc;
    doc.program = {
        "zrl",
        "COMMAND [ARGUMENTS]...",
        "Builds and inspects resource libraries: files of named, typed resources with a\n"
        "directory.",
        "Run 'zrl COMMAND --help' for the details of one command.\n",
        {kVersionOption},
    };
    doc.purpose = "build and inspect resource libraries";
    for (const ZrlCommand& c : Commands()) {
        doc.commands.push_back(DocOf(c));
    }
    doc.exitStatus = kExitStatus;
    doc.completion = true;
    return doc;
}

int RunZrl(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        PrintOverview(std::cerr);
        return kExitFailure;
    }
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h" || first == "help") {
        if (arguments.size() > 1 && FindCommand(arguments[1]) != nullptr) {
            PrintCommandHelp(*FindCommand(arguments[1]));
        } else {
            PrintOverview(std::cout);
        }
        return kExitSuccess;
    }
    if (first == "--version") {
        std::cout << VersionText("zrl");
        return kExitSuccess;
    }
    const ZrlCommand* command = FindCommand(first);
    if (command == nullptr) {
        Fail("unknown command '" + first + "'");
        std::cerr << "Run 'zrl --help' for the list of commands.\n";
        return kExitFailure;
    }
    return RunCommand(*command, arguments.subspan(1));
}

}  // namespace zrl
