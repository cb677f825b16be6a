#include "tools/zrl/Zrl.h"

#include <iostream>
#include <new>
#include <vector>

#include "platform/core/Exception.h"
#include "tools/cli/ExitStatus.h"
#include "tools/zrl/Command.h"
#include "tools/zrl/ZrlErrors.h"

namespace {

const std::vector<ZrlCommand>& Commands() {
    static const std::vector<ZrlCommand> commands = {
        ListCommand(),  ExtractCommand(), CreateCommand(), RemoveCommand(),
        CheckCommand(), CompactCommand(), DecodeCommand(), SalvageCommand(),
    };
    return commands;
}

void PrintOverview(std::ostream& out) {
    out << "Usage: zrl COMMAND ARGUMENTS...\n"
           "Builds and inspects resource libraries: files of named, typed resources with a\n"
           "directory.\n\n"
           "Commands:\n";
    for (const ZrlCommand& c : Commands()) {
        out << "  " << c.name << " " << c.synopsis << "\n      " << c.summary << "\n";
    }
    out << "\nRun 'zrl COMMAND --help' for the details of one command.\n"
           "Exit status: 0 success; 1 check found problems, list found a damaged library,\n"
           "or extract, remove, decode or salvage found nothing; 2 usage errors and\n"
           "failures (compact and remove refusing a damaged library among them).\n";
}

void PrintCommandHelp(const ZrlCommand& c) {
    std::cout << "Usage: zrl " << c.name << " " << c.synopsis << "\n" << c.summary << "\n";
    if (!c.details.empty()) {
        std::cout << "\n" << c.details;
    }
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
    std::cout.flush();
    std::cerr << "zrl: " << message << "\n";
    return kExitFailure;
}

int RunCommand(const ZrlCommand& command, std::span<const std::string> words) {
    try {
        const ParsedArguments arguments = ParseArguments(words, command.options);
        if (arguments.Has("help")) {
            PrintCommandHelp(command);
            return kExitSuccess;
        }
        return command.run(arguments);
    } catch (const EUsageError& e) {
        Fail(e.Message());
        std::cerr << "Usage: zrl " << command.name << " " << command.synopsis << "\n"
                  << "Run 'zrl " << command.name << " --help' for more.\n";
        return kExitFailure;
    } catch (const ENothingFound& e) {
        Fail(e.Message());
        return kExitProblems;
    } catch (const Exception& e) {
        return Fail(e.Message());
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    }
}

}  // namespace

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
    const ZrlCommand* command = FindCommand(first);
    if (command == nullptr) {
        Fail("unknown command '" + first + "'");
        std::cerr << "Run 'zrl --help' for the list of commands.\n";
        return kExitFailure;
    }
    return RunCommand(*command, arguments.subspan(1));
}
