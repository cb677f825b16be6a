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

namespace {

int Fail(const std::string& message) {
    return ReportFailure("decorrender", message);
}

int RenderOneDesign(const RenderRequest& request) {
    const PictureFormat format = FormatOfFileName(request.output);
    const SceneLibrary library(request.library);
    Design design = request.design ? library.ParseCode(*request.design)
                                   : Design(static_cast<int>(library.Surfaces().size()));
    for (const SurfaceChoice& choice : request.finishes) {
        const std::size_t surface = library.FindSurface(choice.surface);
        design.Choose(static_cast<int>(surface), library.FindFinish(surface, choice.finish));
    }
    scene::DesignComposer composer(library.Description(), &library.Collection(),
                                   library.BasePicture());
    WritePicture(request.output, composer.Compose(design), format, request.encoding);
    return kExitSuccess;
}

// Makes the folder if need be and proves that files can be made in it, before any work.
void PrepareFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        throw EFileError("cannot make the output folder " + folder + ": " +
                         (error ? error.message() : "a file of that name is in the way"));
    }
    std::string probe = (fs::path(folder) / ".decorrender-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        throw EFileError("cannot write into the output folder " + folder + ": " +
                         std::strerror(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

int ExportSite(const RenderRequest& request) {
    const SceneLibrary library(request.library);
    PrepareFolder(*request.web);
    const WebSiteSize size = ExportWebSite(library, request.library, *request.web);
    std::cout << "web site in " << *request.web << ": " << size.files << " files, " << size.bytes
              << " bytes; first view " << size.firstViewBytes << " bytes from a web server, "
              << size.firstViewFileBytes << " from file://\n";
    return kExitSuccess;
}

int RenderEveryDesign(const RenderRequest& request, const std::atomic<bool>& stop) {
    // The share first: a scheduler's variables that do not say one fail before any work.
    const Share share = request.shareFromEnvironment
                            ? ShareFromEnvironment(ProcessEnvironment, request.shards)
                            : request.share;
    const SceneLibrary library(request.library);
    const Combinations combinations(library);
    PrepareFolder(request.output);
    BatchOptions options;
    options.folder = request.output;
    options.format = request.format;
    options.encoding = request.encoding;
    options.threads = request.threads > 0
                          ? request.threads
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    options.share = share;
    options.range = ShareOf(combinations.Count(), options.share.number, options.share.count);
    options.notice = [](const std::string& message) {
        std::cerr << "decorrender: " << message << "\n";
    };
    options.resume = request.resume;
    options.verifyResumed = request.verify;

    ProgressLine line(std::cerr);
    BatchProgress progress;
    if (!request.quiet && ::isatty(STDERR_FILENO)) {
        progress = [&line](std::int64_t done, std::int64_t total) { line.Show(done, total); };
    }
    BatchResult result;
    try {
        result = RenderAll(library, combinations, options, stop, progress);
    } catch (...) {
        line.Finish();
        throw;
    }
    line.Finish();
    if (request.quotes && !result.stopped) {
        WriteQuoteList(request.output, share, library, combinations, options.range);
    }
    if (result.stopped) {
        return Fail("stopped: " + std::to_string(result.written) + " pictures written, " +
                    std::to_string(result.left) +
                    " still to render; run again with --resume to finish");
    }
    return kExitSuccess;
}

// Each folder's listed pictures read again: the problems on standard output, one a line.
int VerifyFolders(const RenderRequest& request) {
    std::int64_t checked = 0;
    std::int64_t problems = 0;
    for (const std::string& folder : request.folders) {
        const Verification verification = VerifyFolder(folder);
        for (const std::string& problem : verification.problems) {
            std::cout << (fs::path(folder) / problem).string() << "\n";
        }
        checked += verification.checked;
        problems += static_cast<std::int64_t>(verification.problems.size());
    }
    if (problems > 0) {
        std::cout.flush();
        std::cerr << "decorrender: " << problems << " problems among " << checked
                  << " listed pictures\n";
        return kExitProblems;
    }
    std::cout << checked << " listed pictures, all whole\n";
    return kExitSuccess;
}

int JoinFolders(const RenderRequest& request) {
    const JoinResult joined = JoinShares(request.output, request.folders);
    std::cout << "joined " << joined.shares << " shares, " << joined.pictures << " pictures, into "
              << request.output << "\n";
    return kExitSuccess;
}

}  // namespace

int RunDecorRender(std::span<const std::string> arguments, const std::atomic<bool>& stop) {
    if (arguments.empty()) {
        std::cerr << HelpText(RenderDoc(), RenderProgramDoc().exitStatus);
        return kExitFailure;
    }
    if (arguments[0] == "quote") {
        return RunQuoteCommand(arguments.subspan(1));
    }
    return RunReportingErrors("decorrender", "Run 'decorrender --help' for more.\n", [&]() -> int {
        const RenderRequest request = ParseRenderRequest(arguments);
        if (request.help) {
            std::cout << HelpText(RenderDoc(), RenderProgramDoc().exitStatus);
            return kExitSuccess;
        }
        if (request.version) {
            std::cout << VersionText("decorrender");
            return kExitSuccess;
        }
        if (request.join) {
            return JoinFolders(request);
        }
        if (request.verify && !request.all) {
            return VerifyFolders(request);
        }
        if (request.web) {
            return ExportSite(request);
        }
        return request.all ? RenderEveryDesign(request, stop) : RenderOneDesign(request);
    });
}
