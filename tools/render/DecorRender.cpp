/*
 * Carries out the decorrender command line. RunDecorRender offers the arguments to a table of
 * subcommands and to an alias for lines that name no command; both end in Execute, which picks the
 * function for the request's command. Those functions return an exit status, and most failures
 * travel as exceptions to the reporting code around them. The stop flag is handed down by
 * reference and matters only to a render of every design, which passes it on to RenderAll.
 */
#include "tools/render/DecorRender.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <thread>

#include "scene/DesignComposer.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/Help.h"
#include "tools/cli/ReportErrors.h"
#include "tools/cli/Subcommand.h"
#include "tools/render/BatchRender.h"
#include "tools/render/Join.h"
#include "tools/render/PictureFile.h"
#include "tools/render/ProgressLine.h"
#include "tools/render/QuoteCommand.h"
#include "tools/render/QuoteList.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/RenderRequest.h"
#include "tools/render/ShardEnvironment.h"
#include "tools/render/Verify.h"
#include "tools/render/WebExport.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// Returns the status that goes with the reported message, so a caller can report and leave in one
// statement.
int Fail(const std::string& message) {
    return cli::ReportFailure("decorrender", message);
}

int RenderOneDesign(const RenderRequest& request) {
    // The format comes from the output name before the library is loaded, so a name that gives
    // none fails early.
    const codec::PictureFormat format = codec::FormatOfFileName(request.output);
    const SceneLibrary library(request.library);
    Design design = request.design ? library.ParseCode(*request.design)
                                   : Design(static_cast<int>(library.Surfaces().size()));
    // The single choices are applied after the design code, so they go on top of what the code
    // chose. Both the surface and the finish are looked up by the user's words.
    for (const SurfaceChoice& choice : request.finishes) {
        const std::size_t surface = library.FindSurface(choice.surface);
        design.Choose(static_cast<int>(surface), library.FindFinish(surface, choice.finish));
    }
    scene::DesignComposer composer(library.Description(), &library.Collection(),
                                   library.BasePicture());
    WritePicture(request.output, composer.Compose(design), format, request.encoding);
    return cli::kExitSuccess;
}

// Makes the folder if need be and proves that files can be made in it, before any work.
void PrepareFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The result of create_directories is not used, since it is also false for a folder that
    // already exists; the error code and a look at the path decide instead.
    if (error || !fs::is_directory(folder)) {
        throw cli::EFileError("cannot make the output folder " + folder + ": " +
                              (error ? error.message() : "a file of that name is in the way"));
    }
    // mkostemp overwrites the six X in place, so the string must be writable, and afterwards it
    // holds the name to unlink.
    std::string probe = (fs::path(folder) / ".decorrender-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        throw cli::EFileError("cannot write into the output folder " + folder + ": " +
                              std::strerror(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

int ExportSite(const RenderRequest& request) {
    const SceneLibrary library(request.library);
    // Comes after the library is loaded, so a library that cannot be read leaves no new folder
    // behind.
    PrepareFolder(request.output);
    const WebSiteSize size = ExportWebSite(library, request.library, request.output);
    std::cout << "web site in " << request.output << ": " << size.files << " files, " << size.bytes
              << " bytes; first view " << size.firstViewBytes << " bytes from a web server, "
              << size.firstViewFileBytes << " from file://\n";
    return cli::kExitSuccess;
}

// Renders one share of all combinations. The share, the library and the numbering are settled
// before the folder is touched, so an error in any of them leaves the disk as it was.
int RenderEveryDesign(const RenderRequest& request, const std::atomic<bool>& stop) {
    // The share first: a scheduler's variables that do not say one fail before any work.
    const Share share = request.shareFromEnvironment
                            ? ShareFromEnvironment(ProcessEnvironment, request.shards)
                            : request.share;
    const SceneLibrary library(request.library);
    const Combinations combinations(library);
    PrepareFolder(request.output);
    // The durability policy and pictureWritten keep their defaults: a batch is due after 256
    // pictures or one second, and nothing is called per picture.
    BatchOptions options;
    options.folder = request.output;
    options.format = request.format;
    options.encoding = request.encoding;
    // hardware_concurrency may return 0 when the number is unknown; the maximum with 1 still
    // leaves one worker.
    options.threads = request.threads > 0
                          ? request.threads
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    options.share = share;
    // The range depends on the total count, so the shares of a run fit together only when each is
    // made from a library with the same finishes. Share 2 of 3 over 10 combinations is [3, 6).
    options.range = ShareOf(combinations.Count(), options.share.number, options.share.count);
    options.notice = [](const std::string& message) {
        std::cerr << "decorrender: " << message << "\n";
    };
    options.resume = request.resume;
    options.verifyResumed = request.verifyResumed;

    ProgressLine line(std::cerr);
    // Stays empty when the user asked for quiet or standard error is not a terminal, so that logs
    // do not fill with progress output.
    BatchProgress progress;
    if (!request.quiet && ::isatty(STDERR_FILENO)) {
        progress = [&line](std::int64_t done, std::int64_t total) { line.Show(done, total); };
    }
    BatchResult result;
    try {
        result = RenderAll(library, combinations, options, stop, progress);
    } catch (...) {
        // The line is finished on this path too, before the exception goes on to be reported on
        // the same stream.
        line.Finish();
        throw;
    }
    line.Finish();
    // Only a run that reached its end gets a quote list, and the list covers this share's range,
    // not all combinations.
    if (request.quotes && !result.stopped) {
        WriteQuoteList(request.output, share, library, combinations, options.range);
    }
    // An early stop counts as a failure, so a calling script can tell it from a finished share.
    // With 100 pictures to render, none kept and 40 written, the message says 60 are left.
    if (result.stopped) {
        return Fail("stopped: " + std::to_string(result.written) + " pictures written, " +
                    std::to_string(result.left) +
                    " still to render; run again with --resume to finish");
    }
    return cli::kExitSuccess;
}

// Each folder's listed pictures read again: the problems on standard output, one a line.
int VerifyFolders(const RenderRequest& request) {
    std::int64_t checked = 0;
    std::int64_t problems = 0;
    for (const std::string& folder : request.folders) {
        const Verification verification = VerifyFolder(folder);
        for (const std::string& problem : verification.problems) {
            // The folder is put in front, as one call can check several folders and their problems
            // share one output.
            std::cout << (fs::path(folder) / problem).string() << "\n";
        }
        checked += verification.checked;
        problems += static_cast<std::int64_t>(verification.problems.size());
    }
    if (problems > 0) {
        // Sends the problem lines out before the summary, which goes to the other stream.
        std::cout.flush();
        std::cerr << "decorrender: " << problems << " problems among " << checked
                  << " listed pictures\n";
        return cli::kExitProblems;
    }
    std::cout << checked << " listed pictures, all whole\n";
    return cli::kExitSuccess;
}

int JoinFolders(const RenderRequest& request) {
    // Any failure leaves by exception, so the summary below is printed only for a completed join.
    const JoinResult joined = JoinShares(request.output, request.folders);
    std::cout << "joined " << joined.shares << " shares, " << joined.pictures << " pictures, into "
              << request.output << "\n";
    return cli::kExitSuccess;
}

// Shared by the subcommands and the alias. Render leaves the switch, because it alone splits
// further, into one design or all of them.
int Execute(const RenderRequest& request, const std::atomic<bool>& stop) {
    switch (request.command) {
        case RenderCommand::Verify:
            return VerifyFolders(request);
        case RenderCommand::Join:
            return JoinFolders(request);
        case RenderCommand::Web:
            return ExportSite(request);
        case RenderCommand::Quote:
            return PrintQuote(request);
        case RenderCommand::Render:
            break;
    }
    return request.all ? RenderEveryDesign(request, stop) : RenderOneDesign(request);
}

// Whether the first word starts a command line without a command: an option, or a library
// (a file there, or a name with a folder or an extension, as a missing library has). A bare
// word that names nothing is a command mistyped.
bool StartsAliasForm(const std::string& first) {
    std::error_code error;
    // "./plan" and "plan.lib" pass even when no such file exists, so the complaint is about the
    // library; "rendr" passes only if something of that name is there. With the error code, a
    // failed lookup counts as absent instead of throwing.
    return first.starts_with("-") || first.find_first_of("./") != std::string::npos ||
           fs::exists(first, error);
}

// The command line without a command, which stands for one of them.
int RunAlias(std::span<const std::string> arguments, const std::atomic<bool>& stop) {
    const RenderRequest request = ParseRenderRequest(arguments);
    // Help and version are answered before Execute, so they touch neither a library nor a folder.
    if (request.help) {
        cli::PrintOverview(RenderProgramDoc(), std::cout);
        return cli::kExitSuccess;
    }
    if (request.version) {
        std::cout << cli::VersionText("decorrender");
        return cli::kExitSuccess;
    }
    return Execute(request, stop);
}

}  // namespace

int RunDecorRender(std::span<const std::string> arguments, const std::atomic<bool>& stop) {
    const std::vector<cli::Subcommand> commands =
        RenderCommands([&stop](const RenderRequest& request) { return Execute(request, stop); });
    const auto alias = [&stop](std::span<const std::string> words) -> std::optional<int> {
        // Reads the first word unchecked, so the alias must be called with at least one. An empty
        // result means that the line is not in alias form, as opposed to an exit status.
        if (!StartsAliasForm(words[0])) {
            return std::nullopt;
        }
        return cli::RunReportingErrors("decorrender", "Run 'decorrender --help' for more.\n",
                                       [&] { return RunAlias(words, stop); });
    };
    return cli::RunSubcommands(RenderProgramDoc(), commands, arguments, alias);
}

}  // namespace render
