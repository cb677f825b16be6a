#include "tools/render/RenderRequest.h"

#include <charconv>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"

namespace {

// More shares than this make no sense and keep the share arithmetic far from overflow.
constexpr std::int64_t kMaxShards = 1'000'000;
constexpr int kMaxThreads = 1024;
// Short forms of --surface NAME=F for the demo's surfaces, in any scene whose surfaces
// have those names.
constexpr const char* kSurfaceShortForms[] = {"cabinet", "countertop", "floor"};

std::vector<OptionSpec> Options() {
    std::vector<OptionSpec> options = {
        {"output", 'o', true}, {"all", 0, false},  {"format", 0, true},  {"quality", 0, true},
        {"jobs", 'j', true},   {"shard", 0, true}, {"resume", 0, false}, {"quiet", 'q', false},
    };
    options.push_back({"surface", 0, true});
    options.push_back({"design", 0, true});
    options.push_back({"web", 0, true});
    for (const char* surface : kSurfaceShortForms) {
        options.push_back({surface, 0, true});
    }
    return options;
}

// A long option the renderer does not know is most likely a surface it does not have.
void CheckLongOptions(std::span<const std::string> words, const std::vector<OptionSpec>& options) {
    for (const std::string& word : words) {
        if (word == "--") {
            return;
        }
        if (word.size() <= 2 || word.compare(0, 2, "--") != 0) {
            continue;
        }
        const std::string name = word.substr(2, word.find('=') - 2);
        bool known = name == "help";
        for (const OptionSpec& o : options) {
            known = known || o.longName == name;
        }
        if (!known) {
            throw EUsageError("unknown option --" + name +
                              "; a surface's finish is chosen with --surface NAME=F");
        }
    }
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

}  // namespace

RenderRequest ParseRenderRequest(std::span<const std::string> words) {
    const std::vector<OptionSpec> options = Options();
    CheckLongOptions(words, options);
    const ParsedArguments arguments = ParseArguments(words, options);
    RenderRequest request;
    if (arguments.Has("help")) {
        request.help = true;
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

std::string RenderHelp() {
    return R"(Usage: decorrender LIB -o FILE [--design CODE] [--surface NAME=F]... [--quality N]
       decorrender LIB --all -o DIR [--format png|jpg|bmp|ppm] [--quality N] [-j N]
                   [--shard K/N] [--resume] [--quiet]
       decorrender LIB --web DIR
Renders designs of a scene library as pictures, exactly as decorview shows them.

One design: --design CODE takes a design code as decorview shows it (c14-t4-f04; _ for a
surface as pictured); --surface NAME=F gives the surface named NAME (its tab in
decorview, letter case aside) the finish F: its row in decorview's picker (1 is the
first), its thumbnail name (c14) or its finish name ("Honey oak"), letter case aside.
--cabinet F, --countertop F and --floor F are short for --surface Cabinet=F and so on.
Both may be given: the surfaces named change the code's design. A surface given nothing
stays as the base picture shows it. The picture's format follows the name of FILE: .png,
.jpg or .jpeg, .bmp, .ppm.

Every design (--all): one picture of each combination of one finish per surface, named
after the thumbnails (c14-t4-f04.png), and DIR/index.csv with one row per picture.
  --format F    png (the default), jpg, bmp or ppm
  --quality N   JPEG quality, 1 to 100 (default 90)
  -j N          worker threads (default: one per core)
  --shard K/N   render only share K of N, a fixed split of the combinations; the N
                shares together render each combination exactly once
  --resume      keep the pictures DIR already holds and render only the others
  -q, --quiet   no progress line (it is shown only when standard error is a terminal)
Ctrl+C stops after the pictures being written; run again with --resume to finish.

A web site (--web DIR): DIR/index.html lets a web browser choose a finish per surface and
composes the design as decorview shows it, from plain files on any web server or the
disk; it needs masks of pure black and white.

Exit status: 0 success; 2 usage errors, failures and a run stopped before its end.
)";
}
