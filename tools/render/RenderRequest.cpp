#include "tools/render/RenderRequest.h"

#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/ShardEnvironment.h"
#include "tools/render/WholeNumber.h"

namespace {

constexpr int kMaxThreads = 1024;

std::vector<OptionSpec> Options() {
    std::vector<OptionSpec> options = {
        {"output", 'o', true},  {"all", 0, false},    {"format", 0, true},  {"quality", 0, true},
        {"jobs", 'j', true},    {"shard", 0, true},   {"resume", 0, false}, {"quiet", 'q', false},
        {"shards", 0, true},    {"verify", 0, false}, {"join", 0, false},   {"png-level", 0, true},
        {"lossless", 0, false},
    };
    for (std::size_t s = 0; s < kSurfaceCount; ++s) {
        options.push_back({SurfaceOption(s), 0, true});
    }
    return options;
}

std::string SurfaceOptionList() {
    std::string list;
    for (std::size_t s = 0; s < kSurfaceCount; ++s) {
        list += (s == 0 ? "" : s + 1 == kSurfaceCount ? " and " : ", ") + ("--" + SurfaceOption(s));
    }
    return list;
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
            throw EUsageError("unknown option --" + name + "; the surfaces are " +
                              SurfaceOptionList());
        }
    }
}

std::int64_t Number(const std::string& text, const std::string& what, std::int64_t low,
                    std::int64_t high) {
    try {
        return WholeNumberIn(text, what, low, high);
    } catch (const RenderError& e) {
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
    } catch (const RenderError& e) {
        throw EUsageError(e.Message());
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

}  // namespace

std::string SurfaceOption(std::size_t surface) {
    std::string name(kitchen::kLayers[surface]->name);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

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
    request.join = arguments.Has("join");
    if (request.join || (arguments.Has("verify") && !arguments.Has("all"))) {
        return ReadFolderCommand(arguments, positionals, request);
    }
    if (positionals.size() != 1) {
        throw EUsageError(positionals.empty() ? "no library given" : "more than one library given");
    }
    request.library = positionals[0];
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
        request.encoding.pngLevel = *level == "libpng"
                                        ? kLibpngDefaultLevel
                                        : static_cast<int>(Number(*level, "--png-level", 0, 9));
    }
    request.encoding.lossless = arguments.Has("lossless");
    for (std::size_t s = 0; s < kSurfaceCount; ++s) {
        request.finishes[s] = arguments.Value(SurfaceOption(s));
        if (request.all && request.finishes[s]) {
            throw EUsageError("--all renders every finish; it takes no --" + SurfaceOption(s));
        }
    }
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

std::string RenderHelp() {
    return R"(Usage: decorrender LIB -o FILE [--cabinet F] [--countertop F] [--floor F] [--quality N]
       decorrender LIB --all -o DIR [--format png|jpg|bmp|ppm|webp] [--quality N] [-j N]
                   [--shard K/N | --shard auto [--shards N]] [--resume [--verify]] [--quiet]
       decorrender --verify DIR...
       decorrender --join -o OUT DIR...
Renders designs of a kitchen scene library as pictures, exactly as decorview shows them.

One design: each surface takes the finish F, given as its row in decorview's picker
(1 is the first), its thumbnail name (c14) or its finish name ("Honey oak"), letter
case aside; a surface not given stays as the base picture shows it. The picture's
format follows the name of FILE: .png, .jpg or .jpeg, .bmp, .ppm, .webp.
  --quality N     JPEG and WebP quality, 1 to 100 (default 90)
  --png-level L   PNG compression: fast (the default: about 8 % larger than libpng's
                  own defaults in a fifth of the time), libpng (those defaults), or
                  zlib's level 0 (none) to 9 (smallest, slowest)
  --lossless      WebP without loss (--quality then unused)

Every design (--all): one picture of each combination of one finish per surface, named
after the thumbnails (c14-t4-f04.png), DIR/index.csv with one row per picture and
DIR/manifest.jsonl listing each picture made durable with its size and SHA-256
(index-K-of-N.csv and manifest-K-of-N.jsonl for share K of N).
  --format F    png (the default), jpg, bmp, ppm or webp
  -j N          worker threads (default: one per core)
  --shard K/N   render only share K of N, a fixed split of the combinations; the N
                shares together render each combination exactly once
  --shard auto  take K/N from DECORRENDER_SHARD, a Slurm array task or a Kubernetes
                indexed job (JOB_COMPLETION_INDEX, with --shards N)
  --shards N    the number of shares, for a Kubernetes indexed job
  --resume      keep the pictures the manifest lists with their size, render the others
  --verify      with --resume: keep only those whose SHA-256 matches too
  -q, --quiet   no progress line (it is shown only when standard error is a terminal)
Ctrl+C stops after the pictures being written; run again with --resume to finish.

--verify DIR...       read every picture the folders' manifests list again and report
                      each one missing or changed
--join -o OUT DIR...  check that the folders hold every share of a split exactly once and
                      complete, and write OUT/index.csv and OUT/manifest.jsonl for all

Exit status: 0 success; 1 --verify found a picture missing or changed; 2 usage errors,
failures and a run stopped before its end.
)";
}
