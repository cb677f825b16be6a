/*
 * Runs the decorscene command line and describes it for help, manual page and completion.
 * RunDecorScene sends the studio commands to their own runner and parses everything else against
 * Options(); a build then goes through Build(), which checks the arguments, reads the manifest and
 * calls BuildScene. Usage errors are thrown as EUsageError and turned into a message and exit
 * status by RunReportingErrors. The two doc functions draw on the same option table and build
 * text, so a changed option reaches parsing and documentation together.
 */
#include "tools/decorscene/DecorScene.h"

#include <unistd.h>

#include <charconv>
#include <iostream>
#include <new>
#include <thread>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/Help.h"
#include "tools/cli/ReportErrors.h"
#include "tools/decorscene/Manifest.h"
#include "tools/decorscene/SceneBuild.h"
#include "tools/decorscene/StudioCommands.h"
#include "tools/render/ProgressLine.h"

namespace {

// The options in the order --help lists them: the one source of parsing, help, the manual
// page and completion.
std::vector<OptionSpec> Options() {
    return {
        {"output", 'o', true, "LIBRARY", "the library to write (required)"},
        {"jobs", 'j', true, "N", "threads that draw each texture (default: one per core)"},
        {"quiet", 'q', false, "",
         "no progress line (shown only on a terminal, for large photographs)"},
        kVersionOption,
    };
}

constexpr const char* kExitStatus =
    "0 success; 1 rectangle can give no ratio; 2 usage errors and\n"
    "failures (nothing is written then).\n";

int Threads(const ParsedArguments& arguments) {
    const std::optional<std::string> text = arguments.Value("jobs");
    if (!text) {
        // hardware_concurrency() may return 0 when the number of cores is unknown, so at least one
        // thread is used.
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character that is no digit, so the end is compared too: "4x"
    // gives the value 4 but leaves the x unread and is refused. A number too large for int comes
    // back as an error.
    if (text->empty() || error != std::errc{} || end != text->data() + text->size() || value < 1 ||
        value > 64) {
        throw EUsageError("-j must be a whole number from 1 to 64, not '" + *text + "'");
    }
    return value;
}

int Build(const ParsedArguments& arguments) {
    const std::vector<std::string> positionals = arguments.Positionals();
    // The word "build" is still positionals[0], so two positionals mean exactly one manifest: a
    // size of 1 has none, a size of 3 has one too many.
    if (positionals.size() != 2) {
        throw EUsageError(positionals.size() < 2 ? "no manifest given"
                                                 : "more than one manifest given");
    }
    const std::optional<std::string> output = arguments.Value("output");
    if (!output || output->empty()) {
        throw EUsageError("no library given (-o LIBRARY)");
    }
    const Manifest manifest = ReadManifest(positionals[1]);
    BuildOptions options;
    // Comes after the manifest is read, so with both a faulty manifest and a bad -j the manifest's
    // error is the one reported.
    options.threads = Threads(arguments);
    options.notes = &std::cerr;
    // The progress callback holds a reference to this object, so it must outlive the call to
    // BuildScene.
    ProgressLine line(std::cerr);
    // Without a terminal on standard error the callback stays unset, which keeps progress output
    // out of logs and pipes.
    if (!arguments.Has("quiet") && ::isatty(STDERR_FILENO)) {
        options.progress = [&line](int done, int total) { line.Show(done, total); };
    }
    BuildResult result;
    try {
        result = BuildScene(manifest, *output, options);
    } catch (...) {
        // The line is finished before the exception travels on, because the error message goes to
        // the same standard error.
        line.Finish();
        throw;
    }
    line.Finish();
    std::cout << *output << ": " << result.textures << " textures, " << result.bytes << " bytes\n";
    return kExitSuccess;
}

// The build's details, and a word on the other commands for its --help.
constexpr const char* kBuildDetails =
    "Each finish is laid in perspective at its real size and in the room's light, for\n"
    "decorview, decorrender and the web export. SCENE.toml is described in decorscene's\n"
    "README; paths in it are relative to its folder. The library is written under a\n"
    "temporary name and renamed only when complete.\n";
constexpr const char* kOtherCommands =
    "\n"
    "'decorscene mask' and 'decorscene rectangle' make a surface's mask and tell a\n"
    "rectangle's shape from a photograph; run them with --help for more.\n";

}  // namespace

CommandDoc DecorSceneDoc() {
    return {
        "decorscene",
        "build SCENE.toml",
        "Builds a scene library from a photograph of a room, a mask per surface and flat\n"
        "pictures of the finishes.",
        std::string(kBuildDetails) + kOtherCommands,
        Options(),
    };
}

ProgramDoc DecorSceneProgramDoc() {
    ProgramDoc doc;
    doc.program = DecorSceneDoc();
    doc.program.operands = "COMMAND [ARGUMENTS]...";
    // Just the version option belongs to the program as a whole; the others are listed with the
    // build command.
    doc.program.options = {kVersionOption};
    // The build as one command among the scene-making helpers.
    CommandDoc build = DecorSceneDoc();
    build.name = "decorscene build";
    build.operands = "SCENE.toml";
    // Leaves out kOtherCommands, since the studio commands get entries of their own below.
    build.details = kBuildDetails;
    std::erase_if(build.options,
                  [](const OptionSpec& o) { return o.longName == kVersionOption.longName; });
    doc.commands.push_back(build);
    for (const CommandDoc& command : decorscene::StudioCommandDocs()) {
        doc.commands.push_back(command);
    }
    doc.purpose = "build a scene library from a photograph and flat finishes";
    doc.exitStatus = kExitStatus;
    doc.completion = true;
    return doc;
}

std::string DecorSceneHelp() {
    return HelpText(DecorSceneDoc(), kExitStatus);
}

int RunDecorScene(std::span<const std::string> arguments) {
    // Must come first, as the next test reads arguments[0].
    if (arguments.empty()) {
        std::cerr << DecorSceneHelp();
        return kExitFailure;
    }
    // Decided on the raw first argument before any parsing, so this file's Options() are not
    // applied to a studio command's arguments.
    if (decorscene::IsStudioCommand(arguments[0])) {
        return decorscene::RunStudioCommand(arguments);
    }
    return RunReportingErrors("decorscene", "Run 'decorscene --help' for more.\n", [&]() -> int {
        const ParsedArguments parsed = ParseArguments(arguments, Options());
        // Help and version are answered before the command is checked, so they work without one;
        // given both, help wins.
        if (parsed.Has("help")) {
            std::cout << DecorSceneHelp();
            return kExitSuccess;
        }
        if (parsed.Has("version")) {
            std::cout << VersionText("decorscene");
            return kExitSuccess;
        }
        const std::vector<std::string> positionals = parsed.Positionals();
        if (positionals.empty() || positionals[0] != "build") {
            throw EUsageError(positionals.empty() ? "no command given"
                                                  : "unknown command '" + positionals[0] + "'");
        }
        return Build(parsed);
    });
}
