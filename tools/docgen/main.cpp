// Writes the manual pages and bash completions of the installed programs from their option
// tables, for the package:
//
//   docgen FOLDER
//
// writes FOLDER/man1/NAME.1 for every program and FOLDER/completions/NAME for those with
// a completion. Exit status 0 on success, 2 for usage errors and failures.

#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "tools/cli/Arguments.h"
#include "tools/cli/BashCompletion.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/ManPage.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/cli/ReportErrors.h"
#include "tools/cli/Version.h"
#include "tools/docgen/Programs.h"

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) {
        throw cli::EFileError("cannot make the folder " + path.parent_path().string() + ": " +
                              error.message());
    }
    cli::WriteWholeFile(path.string(), text);
}

int Run(const std::vector<std::string>& words) {
    const cli::ParsedArguments arguments = cli::ParseArguments(words, {});
    const std::vector<std::string> positionals = arguments.Positionals();
    if (arguments.Has("help") || positionals.size() != 1) {
        throw cli::EUsageError("usage: docgen FOLDER");
    }
    const fs::path folder = positionals[0];
    const std::vector<cli::ProgramDoc> programs = InstalledPrograms();
    std::vector<std::string> names;
    for (const cli::ProgramDoc& program : programs) {
        names.push_back(program.program.name);
    }
    for (const cli::ProgramDoc& program : programs) {
        const std::string& name = program.program.name;
        WriteText(folder / "man1" / (name + ".1"),
                  cli::ManPage(program, cli::kDecorsuiteVersion, names));
        if (program.completion) {
            WriteText(folder / "completions" / name, cli::BashCompletion(program));
        }
    }
    return cli::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return cli::RunReportingErrors("docgen", "", [&]() -> int { return Run(words); });
}
