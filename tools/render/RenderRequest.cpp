#include "tools/render/RenderRequest.h"

#include <charconv>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"

namespace {

// More shares than this make no sense and keep the share arithmetic far from overflow.
constexpr std::int64_t kMaxShards = 1'000'000;
constexpr int kMaxThreads = 1024;

std::vector<OptionSpec> Options() {
    std::vector<OptionSpec> options = {
        {"output", 'o', true}, {"all", 0, false},  {"format", 0, true},  {"quality", 0, true},
        {"jobs", 'j', true},   {"shard", 0, true}, {"resume", 0, false}, {"quiet", 'q', false},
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
    request.share.count = Number(text.substr(slash + 1), "the N of --shard K/N", 1, kMaxShards);
    request.share.number =
        Number(text.substr(0, slash), "the K of --shard K/N", 1, request.share.count);
    request.share.split = true;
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
    for (const char* batchOnly : {"format", "jobs", "shard", "resume", "quiet"}) {
        if (arguments.Has(batchOnly)) {
            throw EUsageError(std::string("--") + batchOnly +
                              " goes with --all; one design's format follows the name of -o");
        }
    }
    return request;
}

std::string RenderHelp() {
    return R"(Usage: decorrender LIB -o FILE [--cabinet F] [--countertop F] [--floor F] [--quality N]
       decorrender LIB --all -o DIR [--format png|jpg|bmp|ppm] [--quality N] [-j N]
                   [--shard K/N] [--resume] [--quiet]
Renders designs of a kitchen scene library as pictures, exactly as decorview shows them.

One design: each surface takes the finish F, given as its row in decorview's picker
(1 is the first), its thumbnail name (c14) or its finish name ("Honey oak"), letter
case aside; a surface not given stays as the base picture shows it. The picture's
format follows the name of FILE: .png, .jpg or .jpeg, .bmp, .ppm.

Every design (--all): one picture of each combination of one finish per surface, named
after the thumbnails (c14-t4-f04.png), and DIR/index.csv with one row per picture
(index-K-of-N.csv for share K of N).
  --format F    png (the default), jpg, bmp or ppm
  --quality N   JPEG quality, 1 to 100 (default 90)
  -j N          worker threads (default: one per core)
  --shard K/N   render only share K of N, a fixed split of the combinations; the N
                shares together render each combination exactly once
  --resume      keep the pictures DIR already holds and render only the others
  -q, --quiet   no progress line (it is shown only when standard error is a terminal)
Ctrl+C stops after the pictures being written; run again with --resume to finish.

Exit status: 0 success; 2 usage errors, failures and a run stopped before its end.
)";
}
