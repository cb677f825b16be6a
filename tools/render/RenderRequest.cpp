#include "tools/render/RenderRequest.h"

#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/Help.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/ShardEnvironment.h"
#include "tools/render/WholeNumber.h"

namespace {

constexpr int kMaxThreads = 1024;
// Short forms of --surface NAME=F for the demo's surfaces, in any scene whose surfaces
// have those names.
constexpr const char* kSurfaceShortForms[] = {"cabinet", "countertop", "floor"};

// The options in the order --help lists them: one design's, then those of --all.
std::vector<OptionSpec> Options() {
    std::vector<OptionSpec> options = {
        {"output", 'o', true, "FILE", "the picture to write; with --all, the folder (DIR)"},
        {"all", 0, false, "", "render every design"},
    };
    options.push_back({"design", 0, true, "CODE", "the design of this code (c14-t4-f04)"});
    options.push_back({"surface", 0, true, "NAME=F",
                       "the finish F for the surface NAME; repeatable, and changes --design"});
    for (const char* surface : kSurfaceShortForms) {
        options.push_back(
            {surface, 0, true, "F", std::string("short for --surface ") + surface + "=F"});
    }
    const std::vector<OptionSpec> rest = {
        {"quality", 0, true, "N", "JPEG and WebP quality, 1 to 100 (default 90)"},
        {"png-level", 0, true, "L", "PNG compression: fast (the default), libpng, or 0 to 9"},
        {"lossless", 0, false, "", "WebP without loss (--quality then unused)"},
        {"format", 0, true, "F", "with --all: png (the default), jpg, bmp, ppm or webp"},
        {"jobs", 'j', true, "N", "with --all: worker threads (default: one per core)"},
        {"shard", 0, true, "K/N", "with --all: render only share K of N; auto: from the scheduler"},
        {"shards", 0, true, "N", "with --shard auto: the number of shares (Kubernetes)"},
        {"resume", 0, false, "",
         "with --all: keep the pictures the manifest lists, render the rest"},
        {"verify", 0, false, "",
         "with --resume: kept pictures must match their SHA-256; alone: check DIR..."},
        {"join", 0, false, "", "join the share folders DIR... into -o OUT"},
        {"quiet", 'q', false, "", "with --all: no progress line"},
        {"web", 0, true, "DIR", "write a web site of every design into DIR; no other option"},
        kVersionOption,
    };
    options.insert(options.end(), rest.begin(), rest.end());
    return options;
}

std::int64_t Number(const std::string& text, const std::string& what, std::int64_t low,
                    std::int64_t high) {
    try {
        return WholeNumberIn(text, what, low, high);
    } catch (const ERenderError& e) {
        throw EUsageError(e.Message());
    }
}

void ReadShard(const std::string& text, RenderRequest& request) {
    if (text == "auto") {
        request.shareFromEnvironment = true;
        return;
    }
    try {
        request.share = ParseShare(text, "--shard K/N");
    } catch (const ERenderError& e) {
        throw EUsageError(e.Message());
    }
}

// The finishes asked for, in the order given: --surface NAME=F, its short forms and
// --design CODE.
void ReadDesign(const ParsedArguments& arguments, RenderRequest& request) {
    request.design = arguments.Value("design");
    for (const Argument& a : arguments.Items()) {
        if (a.option == "surface") {
            const std::size_t equals = a.value.find('=');
            if (equals == std::string::npos || equals == 0) {
                throw EUsageError("--surface takes NAME=F, a surface's name and a finish, not '" +
                                  a.value + "'");
            }
            request.finishes.push_back({a.value.substr(0, equals), a.value.substr(equals + 1)});
        }
        for (const char* surface : kSurfaceShortForms) {
            if (a.option == surface) {
                request.finishes.push_back({surface, a.value});
            }
        }
    }
    if (request.all && (request.design || !request.finishes.empty())) {
        throw EUsageError("--all renders every finish; it takes no --design or --surface");
    }
}

// --web DIR stands alone: a site holds every design.
void ReadWebSite(const ParsedArguments& arguments, RenderRequest& request) {
    request.web = arguments.Value("web");
    if (request.web->empty()) {
        throw EUsageError("--web takes the folder to write the site into");
    }
    for (const Argument& a : arguments.Items()) {
        if (!a.option.empty() && a.option != "web") {
            throw EUsageError("--web writes a site of every design; it takes no --" + a.option);
        }
    }
}

void ReadBatchOptions(const ParsedArguments& arguments, RenderRequest& request) {
    if (auto format = arguments.Value("format")) {
        request.format = FormatOfName(*format);
    }
    if (auto jobs = arguments.Value("jobs")) {
        request.threads = static_cast<int>(Number(*jobs, "-j", 1, kMaxThreads));
    }
    if (auto shard = arguments.Value("shard")) {
        ReadShard(*shard, request);
    }
    if (auto shards = arguments.Value("shards")) {
        if (!request.shareFromEnvironment) {
            throw EUsageError("--shards goes with --shard auto");
        }
        request.shards = Number(*shards, "--shards", 1, kMaxShards);
    }
    request.resume = arguments.Has("resume");
    request.verify = arguments.Has("verify");
    if (request.verify && !request.resume) {
        throw EUsageError("--verify with --all goes with --resume: it checks the pictures kept");
    }
    request.quiet = arguments.Has("quiet");
}

// decorrender --verify DIR... and decorrender --join -o OUT DIR...: folders, no library.
RenderRequest ReadFolderCommand(const ParsedArguments& arguments,
                                const std::vector<std::string>& positionals,
                                RenderRequest& request) {
    const char* command = request.join ? "--join" : "--verify";
    if (request.join && arguments.Has("verify")) {
        throw EUsageError("--join and --verify are two commands: join first, then verify");
    }
    for (const OptionSpec& o : Options()) {
        if (o.longName != "join" && o.longName != "verify" &&
            !(request.join && o.longName == "output") && arguments.Has(o.longName)) {
            throw EUsageError(std::string(command) + " takes no --" + o.longName);
        }
    }
    if (positionals.empty()) {
        throw EUsageError(std::string("no folder given to ") + command);
    }
    request.folders = positionals;
    if (request.join) {
        const std::optional<std::string> output = arguments.Value("output");
        if (!output || output->empty()) {
            throw EUsageError("no output folder given (--join -o OUT DIR...)");
        }
        request.output = *output;
    } else {
        request.verify = true;
    }
    return request;
}

constexpr const char* kRenderExitStatus =
    "0 success; 1 --verify found a picture missing or changed; 2 usage errors, failures and\n"
    "a run stopped before its end.\n";

}  // namespace

RenderRequest ParseRenderRequest(std::span<const std::string> words) {
    const ParsedArguments arguments = [&] {
        try {
            return ParseArguments(words, Options());
        } catch (const EUnknownOption& e) {
            // An option the renderer does not know is most likely a surface it does not have.
            throw EUsageError(e.Message() + "; a surface's finish is chosen with --surface NAME=F");
        }
    }();
    RenderRequest request;
    request.help = arguments.Has("help");
    request.version = arguments.Has("version");
    if (request.help || request.version) {
        return request;
    }
    const std::vector<std::string> positionals = arguments.Positionals();
    request.join = arguments.Has("join");
    if (request.join || (arguments.Has("verify") && !arguments.Has("all"))) {
        return ReadFolderCommand(arguments, positionals, request);
    }
    if (positionals.size() != 1) {
        throw EUsageError(positionals.empty() ? "no library given" : "more than one library given");
    }
    request.library = positionals[0];
    if (arguments.Has("web")) {
        ReadWebSite(arguments, request);
        return request;
    }
    request.all = arguments.Has("all");
    const std::optional<std::string> output = arguments.Value("output");
    if (!output || output->empty()) {
        throw EUsageError(request.all ? "no output folder given (-o DIR)"
                                      : "no output file given (-o FILE)");
    }
    request.output = *output;
    if (auto quality = arguments.Value("quality")) {
        request.encoding.quality = static_cast<int>(Number(*quality, "--quality", 1, 100));
    }
    if (auto level = arguments.Value("png-level")) {
        request.encoding.pngLevel = *level == "libpng" ? kLibpngDefaultLevel
                                    : *level == "fast"
                                        ? kFastPngLevel
                                        : static_cast<int>(Number(*level, "--png-level", 0, 9));
    }
    request.encoding.lossless = arguments.Has("lossless");
    ReadDesign(arguments, request);
    if (request.all) {
        ReadBatchOptions(arguments, request);
        return request;
    }
    for (const char* batchOnly : {"format", "jobs", "shard", "shards", "resume", "quiet"}) {
        if (arguments.Has(batchOnly)) {
            throw EUsageError(std::string("--") + batchOnly +
                              " goes with --all; one design's format follows the name of -o");
        }
    }
    return request;
}

CommandDoc RenderDoc() {
    return {
        "decorrender",
        "LIB",
        "Renders designs of a scene library as pictures, exactly as decorview shows them.",
        "One design (-o FILE): --design CODE takes a design code as decorview shows it\n"
        "(c14-t4-f04; _ for a surface as pictured). --surface NAME=F gives the surface named\n"
        "NAME (its tab in decorview, letter case aside) the finish F: its row in decorview's\n"
        "picker (1 is the first), its thumbnail name (c14) or its finish name (\"Honey\n"
        "oak\"), letter case aside. A surface given nothing stays as the base picture shows\n"
        "it. The picture's format follows the name of FILE: .png, .jpg or .jpeg, .bmp, .ppm,\n"
        ".webp.\n"
        "\n"
        "Every design (--all -o DIR): one picture of each combination of one finish per\n"
        "surface, named by its design code (c14-t4-f04.png), DIR/index.csv with one row per\n"
        "picture and DIR/manifest.jsonl listing each picture made durable with its size and\n"
        "SHA-256 (index-K-of-N.csv and manifest-K-of-N.jsonl for share K of N). --shard K/N\n"
        "splits the combinations in a fixed way: the N shares together render each exactly\n"
        "once; --shard auto takes K/N from DECORRENDER_SHARD, a Slurm array task or a\n"
        "Kubernetes indexed job (JOB_COMPLETION_INDEX, with --shards N). The progress line is\n"
        "shown only when standard error is a terminal. Ctrl+C stops after the pictures being\n"
        "written; run again with --resume to finish.\n"
        "\n"
        "decorrender --verify DIR... reads every picture the folders' manifests list again and\n"
        "reports each one missing or changed. decorrender --join -o OUT DIR... checks that the\n"
        "folders hold every share of a split exactly once and complete, and writes\n"
        "OUT/index.csv and OUT/manifest.jsonl for all.\n"
        "\n"
        "A web site (--web DIR, alone): DIR/index.html lets a web browser choose a finish per\n"
        "surface and composes each design as decorview shows it, from plain files on any web\n"
        "server or the disk; DIR/decor-room.js is the same as an element for a shop's own\n"
        "pages, which DIR/embed.html shows how to paste.\n",
        Options(),
    };
}

ProgramDoc RenderProgramDoc() {
    ProgramDoc doc;
    doc.program = RenderDoc();
    doc.purpose = "render designs of a scene library as pictures";
    doc.exitStatus = kRenderExitStatus;
    doc.completion = true;
    return doc;
}
