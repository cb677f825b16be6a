#include "tools/render/RenderRequest.h"

#include <charconv>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/Help.h"

namespace {

// More shares than this make no sense and keep the share arithmetic far from overflow.
constexpr std::int64_t kMaxShards = 1'000'000;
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
        {"quality", 0, true, "N", "JPEG quality, 1 to 100 (default 90)"},
        {"format", 0, true, "F", "with --all: png (the default), jpg, bmp or ppm"},
        {"jobs", 'j', true, "N", "with --all: worker threads (default: one per core)"},
        {"shard", 0, true, "K/N", "with --all: render only share K of N"},
        {"resume", 0, false, "", "with --all: keep the pictures DIR holds, render the others"},
        {"quiet", 'q', false, "", "with --all: no progress line"},
        {"web", 0, true, "DIR", "write a web site of every design into DIR; no other option"},
        kVersionOption,
    };
    options.insert(options.end(), rest.begin(), rest.end());
    return options;
}

std::int64_t Number(const std::string& text, const std::string& what, std::int64_t low,
                    std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high) {
        throw EUsageError(what + " must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not '" + text + "'");
    }
    return value;
}

void ReadShard(const std::string& text, RenderRequest& request) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        throw EUsageError("--shard takes K/N, share K of N, not '" + text + "'");
    }
    request.shards = Number(text.substr(slash + 1), "the N of --shard K/N", 1, kMaxShards);
    request.shard = Number(text.substr(0, slash), "the K of --shard K/N", 1, request.shards);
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
    request.resume = arguments.Has("resume");
    request.quiet = arguments.Has("quiet");
}

constexpr const char* kRenderExitStatus =
    "0 success; 2 usage errors, failures and a run stopped before its end.\n";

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
        request.quality = static_cast<int>(Number(*quality, "--quality", 1, 100));
    }
    ReadDesign(arguments, request);
    if (request.all) {
        ReadBatchOptions(arguments, request);
        return request;
    }
    for (const char* batchOnly : {"format", "jobs", "shard", "resume", "quiet"}) {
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
        "it. The picture's format follows the name of FILE: .png, .jpg or .jpeg, .bmp, .ppm.\n"
        "\n"
        "Every design (--all -o DIR): one picture of each combination of one finish per\n"
        "surface, named after the thumbnails (c14-t4-f04.png), and DIR/index.csv with one\n"
        "row per picture. --shard K/N splits the combinations in a fixed way: the N shares\n"
        "together render each exactly once. The progress line is shown only when standard\n"
        "error is a terminal. Ctrl+C stops after the pictures being written; run again\n"
        "with --resume to finish.\n"
        "\n"
        "A web site (--web DIR, alone): DIR/index.html lets a web browser choose a finish per\n"
        "surface and composes each design as decorview shows it, from plain files on any web\n"
        "server or the disk. It needs masks of pure black and white.\n",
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
